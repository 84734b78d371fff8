#include "platform/exceptions.h"

#include <cerrno>
#include <cstring>

namespace zandrel {

std::string InOutErrorText(int errorCode) {
    switch (errorCode) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Access denied";
    case EISDIR:
        return "Is a directory";
    case ENOSPC:
        return "Disk full";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return std::strerror(errorCode);
    }
}

}  // namespace zandrel
