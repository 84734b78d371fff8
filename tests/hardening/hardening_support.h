// What the hardening tests share: zandrel-fmt run as a child with a command
// of their choosing, and real faults of the file system made for one test (a
// small tmpfs, read-only or full, a file made immutable, a bind mount in the
// way of a rename), each undone when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sched.h>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/temp_dir.h"

namespace zandrel::testing {

struct ChildResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

inline void WriteFile(const std::string& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs "ENVIRONMENT PREFIX zandrel-fmt ARGUMENTS" in the shell, with the
// configuration folder set to folder so that no user's settings count, and
// standard output and error kept in files of folder. ENVIRONMENT and PREFIX
// (a command such as setpriv) come first when given.
inline ChildResult RunZandrelFmt(const std::string& folder, const std::string& arguments,
                                 const std::string& environment = {}, const std::string& prefix = {}) {
    const std::string out = folder + "/child-out.txt";
    const std::string err = folder + "/child-err.txt";
    // An ASan build of the child accepts a library loaded before its runtime.
    const std::string command = "XDG_CONFIG_HOME=" + Quote(folder) + " ASAN_OPTIONS=verify_asan_link_order=0 " +
                                environment + " " + prefix + " " + std::string(ZANDREL_FMT) + " " + arguments +
                                " < /dev/null > " + Quote(out) + " 2> " + Quote(err);
    const int raw = std::system(command.c_str());
    ChildResult result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TempDir::Read(out), TempDir::Read(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// Files of the program's atomic writes left behind in folder.
inline std::vector<std::string> LeftoverTemporaries(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".zandrel-", 0) == 0) found.push_back(name);
    }
    return found;
}

// Mounts made by a test stay in a mount namespace of its own process and the
// children it starts, and go with it, whatever way it ends.
inline bool PrivateMounts() {
    static const bool done = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

// A tmpfs of its own at path for one test; Error() says why there is none.
class TmpfsMount {
public:
    TmpfsMount(const std::string& path, const std::string& options) : path_(path) {
        std::filesystem::create_directories(path_);
        if (::mount("zandrel-test", path_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            error_ = "mounting a tmpfs is not permitted here (" + std::string(std::strerror(errno)) + ")";
    }
    ~TmpfsMount() {
        if (error_.empty()) ::umount2(path_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    const std::string& Error() const { return error_; }
    bool MakeReadOnly() { return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

    // Fills the file system up to its last byte but room bytes (a multiple
    // of the page size, the unit of a tmpfs).
    void Fill(std::size_t room) const {
        const std::string filler = path_ + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        const auto size = std::filesystem::file_size(filler);
        if (room > 0) std::filesystem::resize_file(filler, size > room ? size - room : 0);
    }

private:
    std::string path_;
    std::string error_;
};

// A file that not even root may replace or remove, for one test.
class ImmutableFile {
public:
    explicit ImmutableFile(const std::string& path) : path_(path) { set_ = SetFlag(true); }
    ~ImmutableFile() {
        if (set_) SetFlag(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool Set() const { return set_; }

private:
    bool SetFlag(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::string path_;
    bool set_ = false;
};

// A file bound onto itself: still readable as before, but no rename may
// replace it or take it away while it is a mount point.
class BindMount {
public:
    explicit BindMount(const std::string& path) : path_(path) {
        bound_ = ::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount() {
        if (bound_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool Bound() const { return bound_; }

private:
    std::string path_;
    bool bound_ = false;
};

// The command that runs the child as the unprivileged user "nobody", for
// which permission bits count; empty when that cannot be done here. Not
// needed (and "") when the tests do not run as root.
inline std::string AsOtherUser(bool& possible) {
    possible = true;
    if (::geteuid() != 0) return {};
    const std::string prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    // That user must also reach the program, wherever the build lies.
    possible = std::system((prefix + " test -x " + Quote(ZANDREL_FMT) + " > /dev/null 2>&1").c_str()) == 0;
    return prefix;
}

}  // namespace zandrel::testing
