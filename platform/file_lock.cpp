#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zandrel {

FileLock::FileLock(const std::string& path, Wait wait, bool create) {
    const int operation = LOCK_EX | (wait == Wait::No ? LOCK_NB : 0);
    // A bound number of rounds: each lost round means another run just
    // replaced the file, which it does once.
    for (int round = 0; round < 100; ++round) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
        if (fd < 0) return;
        int locked;
        while ((locked = ::flock(fd, operation)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            heldElsewhere_ = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        const std::optional<FileIdentity> held = IdentityOfOpenFile(fd);
        const std::optional<FileIdentity> named = IdentityOf(path);
        if (held && named && named->SameFile(*held)) {
            fd_ = fd;
            identity_ = *held;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    // Closing the last descriptor lets the lock go.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace zandrel
