#include "platform/executable_path.h"

#include <climits>
#include <unistd.h>

namespace zandrel {

std::string ExecutablePath(const std::string& fallback) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return fallback;
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace zandrel
