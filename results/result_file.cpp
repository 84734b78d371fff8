#include "results/result_file.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "results/naming.h"

namespace zandrel {
namespace {

// The messages of a plain file stream: a full disk fails the write,
// anything else the creation.
[[noreturn]] void RaiseWriteError(const std::string& path, int errorCode) {
    switch (errorCode) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
        throw EWriteError(path);
    default:
        throw EFCreateError(path);
    }
}

// A hidden name in the target's folder, so that the rename stays within one
// file system.
std::string TemporaryNameBeside(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + ".zandrel-" + std::to_string(::getpid());
}

}  // namespace

RunOutput RunOutputFor(std::string_view inputPath, bool replace) {
    RunOutput output;
    output.Path = replace ? std::string(inputPath) : NewFileName(inputPath);
    // An input that already bears its ".new" name would be overwritten with
    // no copy kept; it is backed up as in Replace mode.
    output.BackUpFirst = replace || output.Path == inputPath;
    return output;
}

std::string SaveTargetFor(std::string_view captionPath, bool replace) {
    return replace ? std::string(captionPath) : NewFileName(captionPath);
}

BackupState BackUpForOverwrite(const std::string& path) {
    if (MoveToBackup(path)) return BackupState::Moved;
    return FileExists(path) ? BackupState::Failed : BackupState::NothingThere;
}

void WriteLinesToFile(const TStringList& lines, const std::string& path, const std::string& modeSource) {
    try {
        WriteFileAtomically(path, lines.Text(), modeSource);
    } catch (const EInOutError& error) {
        RaiseWriteError(path, error.ErrorCode());
    }
}

PendingResultFile::PendingResultFile(const TStringList& lines, std::string target, const std::string& modeSource)
    : target_(std::move(target)), temporary_(TemporaryNameBeside(target_)) {
    try {
        // The new file takes the bits of the one it will replace.
        WriteFileAtomically(temporary_, lines.Text(), modeSource.empty() ? target_ : modeSource);
    } catch (const EInOutError& error) {
        RaiseWriteError(target_, error.ErrorCode());
    }
}

PendingResultFile::~PendingResultFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void PendingResultFile::Commit() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        RaiseWriteError(target_, error);
    }
    temporary_.clear();
}

}  // namespace zandrel
