#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/exceptions.h"

namespace zandrel {
namespace {

[[noreturn]] void RaiseInOut(const std::string& path, int errorCode) {
    throw EInOutError(InOutErrorText(errorCode), path, errorCode);
}

bool WriteAll(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) RaiseInOut(path, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
        ::close(fd_);
        RaiseInOut(path, EISDIR);
    }
    size_ = static_cast<std::int64_t>(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile() { ::close(fd_); }

void ReadFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take) {
    const ReadOnlyFile file(path);
    std::vector<char> buffer(std::size_t{1} << 18);
    for (;;) {
        const ssize_t n = ::read(file.Descriptor(), buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseInOut(path, errno);
        }
        take(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::string content;
    ReadFileInPieces(path, [&content](std::string_view piece) { content.append(piece); });
    return content;
}

namespace {

// The pattern of the program's temporary names: ".zandrel-PID-N.tmp".
constexpr std::string_view kTemporaryPrefix = ".zandrel-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The process id of one of the program's temporary names, 0 for any other name.
long TemporaryOwner(std::string_view name) {
    if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix || name.size() <= kTemporarySuffix.size() ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return 0;
    name = name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
    long pid = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i == dash) continue;
        if (name[i] < '0' || name[i] > '9') return 0;
        if (i < dash && pid < 100000000) pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool ProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Creates a new temporary file beside the target. O_EXCL with mode 0666 lets
// the umask decide the bits of a new file, as for any plain create.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryNameBeside(path);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The new file takes the owner and group of the one it stands for where the
// process may give them (root may; a user may keep the group of a file of
// theirs), then its bits; the set-id bits only with the owner kept.
int TakeAttributes(int fd, const std::string& attributesOf) {
    struct stat model {};
    if (attributesOf.empty() || ::stat(attributesOf.c_str(), &model) != 0) return 0;
    mode_t mode = model.st_mode & 07777;
    if (::fchown(fd, model.st_uid, model.st_gid) != 0) {
        if (::fchown(fd, static_cast<uid_t>(-1), model.st_gid) != 0) mode &= ~static_cast<mode_t>(S_ISGID);
        mode &= ~static_cast<mode_t>(S_ISUID);
    }
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

}  // namespace

std::string TemporaryNameBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return FolderOf(path) + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + std::string(kTemporarySuffix);
}

StagedFile::StagedFile(std::string target, std::string_view content, const std::string& attributesOf)
    : target_(std::move(target)) {
    const int fd = CreateTemporaryBeside(target_, temporary_);
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        RaiseInOut(target_, error);
    }
    int error = 0;
    if (!WriteAll(fd, content)) error = errno;
    if (error == 0) error = TakeAttributes(fd, attributesOf);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        Discard();
        RaiseInOut(target_, error);
    }
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
    }
    return *this;
}

void StagedFile::Commit() {
    // Only a file is replaced: a device or a pipe there (/dev/null, say)
    // would be taken away from everything else that uses it.
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        Discard();
        throw EInOutError("Not a regular file; it was not replaced", target_, EINVAL);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        Discard();
        RaiseInOut(target_, error);
    }
    temporary_.clear();
}

void WriteFileAtomically(const std::string& path, std::string_view content, const std::string& attributesOf) {
    const std::string target = FollowLinks(path);
    StagedFile file(target, content, attributesOf.empty() ? target : attributesOf);
    file.Commit();
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) return;
    while (const dirent* entry = ::readdir(entries)) {
        const long owner = TemporaryOwner(entry->d_name);
        if (owner <= 0 || owner == ::getpid() || !ProcessGone(owner)) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(entries);
}

void SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        char target[4096];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof target) return current;
        std::string next(target, static_cast<std::size_t>(length));
        if (next.front() != '/' && current.find('/') != std::string::npos) next = FolderOf(current) + "/" + next;
        current = std::move(next);
    }
    return current;
}

namespace {

FileIdentity IdentityFrom(const struct stat& info) {
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size),
                        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return IdentityFrom(info);
}

std::optional<FileIdentity> IdentityOfOpenFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return IdentityFrom(info);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPipe(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

}  // namespace zandrel
