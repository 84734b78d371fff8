#include "platform/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/exceptions.h"

namespace zandrel {
namespace {

[[noreturn]] void RaiseInOut(const std::string& path, int errorCode) {
    throw EInOutError(InOutErrorText(errorCode), path, errorCode);
}

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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

namespace {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) RaiseInOut(path, errno);
    }
    ~ReadOnlyFile() { ::close(fd_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

}  // namespace

void ReadFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take) {
    const ReadOnlyFile file(path);
    struct stat info {};
    if (::fstat(file.Descriptor(), &info) == 0 && S_ISDIR(info.st_mode)) RaiseInOut(path, EISDIR);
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

// Creates a new temporary file beside the target. O_EXCL with mode 0666 lets
// the umask decide the bits of a new file, as for any plain create.
static int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = DirectoryOf(path) + "/.zandrel-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix + std::to_string(counter.fetch_add(1)) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void WriteFileAtomically(const std::string& path, std::string_view content, const std::string& modeSource) {
    std::string temp;
    const int fd = CreateTemporaryBeside(path, temp);
    if (fd < 0) RaiseInOut(path, errno);

    int error = 0;
    if (!WriteAll(fd, content)) error = errno;
    struct stat existing {};
    const std::string& modeOf = modeSource.empty() ? path : modeSource;
    if (error == 0 && ::stat(modeOf.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        RaiseInOut(path, error);
    }
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace zandrel
