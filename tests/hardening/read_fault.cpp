// A read fault made on request, for the fault tests and, through LD_PRELOAD,
// for a zandrel-fmt they start. Reads of the file named by
// ZANDREL_READ_FAULT_FILE fail once ZANDREL_READ_FAULT_AFTER bytes of it have
// been read (0 when unset), with EIO. With ZANDREL_READ_FAULT_VANISH set, the
// file is first removed, as another host removes a file of a network file
// system between its open and its read, and the read fails as such a file
// system then fails it, with ESTALE. Every other read is left alone.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

bool ReadsFile(int fd, const char* path) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char target[4096];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length < 0) return false;
    const std::string name(target, static_cast<std::size_t>(length));
    return name == path || name == std::string(path) + " (deleted)";
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read realRead = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    const char* path = std::getenv("ZANDREL_READ_FAULT_FILE");
    if (path != nullptr && *path != '\0' && ReadsFile(fd, path)) {
        const char* after = std::getenv("ZANDREL_READ_FAULT_AFTER");
        const off_t limit = after != nullptr ? std::atoll(after) : 0;
        if (::lseek(fd, 0, SEEK_CUR) >= limit) {
            if (std::getenv("ZANDREL_READ_FAULT_VANISH") != nullptr) {
                ::unlink(path);
                errno = ESTALE;
            } else {
                errno = EIO;
            }
            return -1;
        }
        const off_t room = limit - ::lseek(fd, 0, SEEK_CUR);
        if (static_cast<off_t>(count) > room) count = static_cast<size_t>(room);
    }
    return realRead(fd, buffer, count);
}
