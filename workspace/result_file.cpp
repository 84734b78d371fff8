#include "workspace/result_file.h"

#include <cerrno>

#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "workspace/naming.h"

namespace zandrel {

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
        // The messages of a plain file stream: a full disk fails the write,
        // anything else the creation.
        switch (error.ErrorCode()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EIO:
            throw EWriteError(path);
        default:
            throw EFCreateError(path);
        }
    }
}

}  // namespace zandrel
