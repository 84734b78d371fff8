#include "platform/file_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace zandrel {
namespace {

// Locks fd as wait says; errno tells why not.
bool Lock(int fd, FileLock::Wait wait) {
    using Clock = std::chrono::steady_clock;
    const int operation = LOCK_EX | (wait == FileLock::Wait::Yes ? 0 : LOCK_NB);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    for (;;) {
        if (::flock(fd, operation) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || wait != FileLock::Wait::Briefly || Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

FileLock::FileLock(const std::string& path, Wait wait, bool create) {
    // A bound number of rounds: each lost round means another run just
    // replaced the file, which it does once.
    for (int round = 0; round < 100; ++round) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
        if (fd < 0) return;
        if (!Lock(fd, wait)) {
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
