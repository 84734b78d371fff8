// Putting a result on disk: where a run or a save writes it, the backup of
// the file it is about to replace, and the atomic write of its lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/line_source.h"
#include "platform/string_list.h"

namespace zandrel {

// Where a run writes the result of the input at inputPath. BackUpFirst: the
// file at Path is the input itself (Replace mode, or an input already named
// with ".new"), so it goes to its backup name before anything is written.
struct RunOutput {
    std::string Path;
    bool BackUpFirst = false;
};
RunOutput RunOutputFor(std::string_view inputPath, bool replace);

// The file Save writes for an output window whose caption names
// captionPath, by the Replace preference at the time of the command.
std::string SaveTargetFor(std::string_view captionPath, bool replace);

enum class BackupState {
    NothingThere,  // no file at the path: nothing to keep
    Moved,         // the file is now under its backup name
    Failed,        // the file is still there; it must not be overwritten
};

// Moves the file at path to its backup name, as before an overwrite.
BackupState BackUpForOverwrite(const std::string& path);

// Writes every line followed by a carriage return and a line feed,
// atomically. modeSource, when not empty, names the file whose permission
// bits the new file takes (the backup of a file written in place). Raises
// the platform's EFCreateError or EWriteError naming the path; the target is
// then untouched.
void WriteLinesToFile(const TStringList& lines, const std::string& path, const std::string& modeSource = {});

// A result written beside its target under a temporary name and put in
// place by Commit, so that writing can go on while the result is still
// being checked. Dropped uncommitted, the temporary file is removed.
class PendingResultFile {
public:
    // Writes the lines as WriteLinesToFile does, raising its errors.
    PendingResultFile(const TStringList& lines, std::string target, const std::string& modeSource = {});
    ~PendingResultFile();
    PendingResultFile(const PendingResultFile&) = delete;
    PendingResultFile& operator=(const PendingResultFile&) = delete;

    const std::string& Target() const { return target_; }
    // Renames the file over the target. Raises EFCreateError naming the
    // target, which is then untouched.
    void Commit();

private:
    std::string target_;
    std::string temporary_;
};

}  // namespace zandrel
