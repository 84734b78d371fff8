// Putting a result on disk, the one way both front ends do it: where a run
// or a save writes, and the order that keeps every name whole at every
// instant. The result is written and flushed under a temporary name; the
// file it replaces is locked, checked to be the one the result came from,
// kept under its backup name by a second link (or a copy), and only then is
// the result renamed over it. A kill at any moment leaves each name with
// either its old text or its new one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/file_io.h"

namespace zandrel {

// Where a run writes the result of the input at inputPath. BackUpFirst: the
// file at Path is the input itself (Replace mode, or an input already named
// with ".new"), so it is kept under its backup name before it is replaced.
struct RunOutput {
    std::string Path;
    bool BackUpFirst = false;
};
RunOutput RunOutputFor(std::string_view inputPath, bool replace);

// The file Save writes for an output window whose caption names
// captionPath, by the Replace preference at the time of the command.
std::string SaveTargetFor(std::string_view captionPath, bool replace);

// How a result takes the place of the file at Target.
struct ResultPlacement {
    std::string Target;
    // The file at Target is kept under its backup name first.
    bool KeepBackup = false;
    // The file at Target as the result was made from it: one that has
    // changed since is not replaced. None when any file there may go.
    std::optional<FileIdentity> AsRead;
};

// A result that did not take its place, and why; the file there, if any,
// is as it was.
using EResultRefused = EFileRefused;

// The file at path could not be kept under its backup name, so nothing was
// written over it.
std::string CannotBackUpMessage(std::string_view path);

// Keeps the file at path under its backup name, replacing an older backup;
// the file stays where it is. A link is followed: the backup is made beside
// the file it leads to, as a result's is. False when the backup could not
// be made.
bool MakeBackup(const std::string& path);

enum class Placed {
    Written,      // the result is in place
    AlreadyThere  // the file already held the result (another run put it there)
};

// A result written beside its target under a temporary name and put in
// place by Commit, so that writing can go on while the result is still
// being checked. Dropped uncommitted, the temporary file is removed.
class PendingResultFile {
public:
    // Writes text beside placement.Target (its links followed). The new file
    // takes the owner, group and permission bits of the file it replaces,
    // or where there is none yet, of source, the file it was made from.
    // Raises EInOutError naming the target; nothing else is touched.
    PendingResultFile(std::string_view text, ResultPlacement placement, const std::string& source = {});

    const std::string& Target() const { return placement_.Target; }
    // Puts the result in place. Raises EResultRefused when the target is
    // in use by another run, has changed since it was read, may not be
    // written by this user, or cannot be backed up; EInOutError naming the
    // target when the rename fails. Either way the target is untouched.
    Placed Commit();

private:
    ResultPlacement placement_;
    StagedFile staged_;
};

// Whether the file at path (links followed) holds exactly text; false when
// it cannot be read.
bool FileHolds(const std::string& path, std::string_view text);

// The message of a failed write as a file stream gives it, for the desktop
// program: "Unable to write to PATH" for a full disk, else "Cannot create
// file PATH".
[[noreturn]] void RaiseFileStreamError(const EInOutError& error);

}  // namespace zandrel
