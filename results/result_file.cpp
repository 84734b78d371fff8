#include "results/result_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/file_lock.h"
#include "results/naming.h"

namespace zandrel {
namespace {

// Link errors of file systems that have no hard links, or no more of them
// for this file: the backup is then a copy.
bool LinksNotPossible(int error) {
    return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == EXDEV || error == ENOSYS;
}

// A second name for the file at path: a hard link, or, where links are
// not possible, a copy written and flushed like any result.
bool MakeSecondName(const std::string& path, const std::string& name) {
    if (::link(path.c_str(), name.c_str()) == 0) return true;
    if (!LinksNotPossible(errno)) return false;
    try {
        WriteFileAtomically(name, ReadWholeFile(path), path);
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

// The file at path kept under its backup name without taking its own name
// away: a second name made under a temporary name, then renamed over the
// backup name. The older backup stays under a temporary name of its own
// until the replacement is done, so that a failed one can put it back.
class KeptBackup {
public:
    explicit KeptBackup(const std::string& path) : backup_(BackupFileName(path)) {
        if (FileExists(backup_)) {
            older_ = TemporaryNameBeside(path);
            if (::link(backup_.c_str(), older_.c_str()) != 0) older_.clear();
        }
        const std::string second = TemporaryNameBeside(path);
        if (!MakeSecondName(path, second)) return;
        const bool renamed = ::rename(second.c_str(), backup_.c_str()) == 0;
        // A rename between two links of one file (a killed run's backup of
        // this very file) leaves both names; the temporary one goes.
        ::unlink(second.c_str());
        if (!renamed) return;
        made_ = true;
        SyncFolderOf(backup_);
    }
    ~KeptBackup() {
        if (!older_.empty()) ::unlink(older_.c_str());
    }
    KeptBackup(const KeptBackup&) = delete;
    KeptBackup& operator=(const KeptBackup&) = delete;

    bool Made() const { return made_; }
    // The backup name as it was before.
    void Undo() {
        if (!made_) return;
        if (older_.empty()) {
            ::unlink(backup_.c_str());
        } else if (::rename(older_.c_str(), backup_.c_str()) == 0) {
            ::unlink(older_.c_str());
            older_.clear();
        }
    }

private:
    std::string backup_;
    std::string older_;  // a second link to the older backup, if there was one
    bool made_ = false;
};

ResultPlacement WithLinksFollowed(ResultPlacement placement) {
    placement.Target = FollowLinks(placement.Target);
    return placement;
}

bool MayWrite(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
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

std::string CannotBackUpMessage(std::string_view path) { return "Cannot make a backup of " + std::string(path); }

bool MakeBackup(const std::string& path) { return KeptBackup(FollowLinks(path)).Made(); }

PendingResultFile::PendingResultFile(std::string_view text, ResultPlacement placement, const std::string& source)
    : placement_(WithLinksFollowed(std::move(placement))),
      staged_(placement_.Target, text,
              source.empty() || FileExists(placement_.Target) ? placement_.Target : source) {}

Placed PendingResultFile::Commit() {
    const std::string& target = placement_.Target;
    const bool replacesSource = placement_.KeepBackup || placement_.AsRead;
    std::optional<FileLock> lock;
    if (replacesSource && FileExists(target)) {
        lock.emplace(target, FileLock::Wait::Briefly);
        if (lock->HeldElsewhere()) throw EResultRefused(target, "in use by another run; not formatted");
    } else if (placement_.AsRead) {
        throw EResultRefused(target, "no longer there; not formatted");
    }
    if (lock && lock->Locked() && placement_.AsRead && !(lock->Identity() == *placement_.AsRead)) {
        // Another run may have put this very result there meanwhile.
        try {
            if (ReadWholeFile(target) == ReadWholeFile(staged_.TemporaryPath())) {
                staged_.Discard();
                return Placed::AlreadyThere;
            }
        } catch (const EInOutError&) {
        }
        throw EResultRefused(target, "changed while it was formatted; not written");
    }
    if (FileExists(target) && !MayWrite(target))
        throw EResultRefused(target, replacesSource ? "Permission denied; not formatted" : "Permission denied; not written");
    std::optional<KeptBackup> backup;
    if (placement_.KeepBackup && FileExists(target)) {
        backup.emplace(target);
        if (!backup->Made()) throw EResultRefused(target, CannotBackUpMessage(target), true);
    }
    try {
        staged_.Commit();
    } catch (const EInOutError&) {
        if (backup) backup->Undo();
        throw;
    }
    return Placed::Written;
}

bool FileHolds(const std::string& path, std::string_view text) {
    const std::optional<FileIdentity> identity = IdentityOf(path);
    if (!identity || identity->Size != static_cast<std::int64_t>(text.size())) return false;
    try {
        return ReadWholeFile(path) == text;
    } catch (const EInOutError&) {
        return false;
    }
}

void RaiseFileStreamError(const EInOutError& error) {
    switch (error.ErrorCode()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
        throw EWriteError(error.Path());
    default:
        throw EFCreateError(error.Path());
    }
}

}  // namespace zandrel
