// Whole-file reading and atomic writing. Every file the program writes goes
// to a temporary file in the target's directory first, flushed to disk, and
// is then renamed over the target, so an interrupted write never leaves a
// truncated file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zandrel {

// A file open for reading, closed when this goes. Raises EInOutError naming
// path when it cannot be opened, or is a folder.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int Descriptor() const { return fd_; }
    // Its size when it was opened; 0 where the system does not know it (a pipe).
    std::int64_t Size() const { return size_; }

private:
    int fd_;
    std::int64_t size_ = 0;
};

// The whole content of a file. Raises EInOutError with the path.
std::string ReadWholeFile(const std::string& path);
// Reads the file piece by piece into one buffer of its own, handing each
// piece to take: a large file is read without holding all of it. Raises
// EInOutError as ReadWholeFile does.
void ReadFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take);

// Replaces (or creates) the file at path with content. A symbolic link at
// path is followed: the file it leads to is replaced and the link stays.
// An existing target keeps its owner, group and permission bits (as far as
// the process may set them). Raises EInOutError with the path; the target
// is then untouched.
// attributesOf, when not empty, names the file whose owner and bits the new
// file takes instead.
void WriteFileAtomically(const std::string& path, std::string_view content, const std::string& attributesOf = {});

// A file written in full and flushed to disk under a temporary name beside
// its target, to be renamed over the target by Commit. Dropped uncommitted,
// the temporary file is removed.
class StagedFile {
public:
    // Raises EInOutError naming target when the file cannot be written.
    // The new file takes the owner, group and bits of attributesOf when that
    // file exists.
    StagedFile(std::string target, std::string_view content, const std::string& attributesOf);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept
        : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, {})) {}
    StagedFile& operator=(StagedFile&& other) noexcept;

    const std::string& Target() const { return target_; }
    // Empty once committed.
    const std::string& TemporaryPath() const { return temporary_; }
    // Removes the file unused.
    void Discard();
    // Renames the file over the target. Raises EInOutError naming the
    // target, which is then untouched; also when it is a device or a pipe.
    void Commit();

private:
    std::string target_;
    std::string temporary_;
};

// A name beside path for a temporary file of this process, unused when made.
std::string TemporaryNameBeside(const std::string& path);

// Removes from folder the temporary files that runs of this program left
// when they were killed: only names of the program's own pattern, and only
// those of processes that no longer exist.
void RemoveLeftoverTemporaries(const std::string& folder);

// Flushes the entries of the folder that holds path (a rename or a link
// made there) to disk, where the file system allows.
void SyncFolderOf(const std::string& path);

// The folder part of path: "." for a bare name.
std::string FolderOf(const std::string& path);

// The file path names, its symbolic links followed; a relative link is read
// from the folder of the link. path itself when it is no link or leads
// nowhere readable.
std::string FollowLinks(const std::string& path);

// Which file a path names and how it stood when looked at: two paths name
// the same file when Device and Inode agree; a file changed meanwhile has
// another Inode (replaced), size or modification time.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;

    bool SameFile(const FileIdentity& other) const { return Device == other.Device && Inode == other.Inode; }
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at path (links followed); none when nothing is there.
std::optional<FileIdentity> IdentityOf(const std::string& path);
// The same for a file the process holds open.
std::optional<FileIdentity> IdentityOfOpenFile(int fd);

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);
// A pipe or socket (or a link to one): its text goes to the first reader
// only, and opening it may wait for a writer.
bool IsPipe(const std::string& path);

}  // namespace zandrel
