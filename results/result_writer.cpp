#include "results/result_writer.h"

#include "platform/file_io.h"
#include "results/naming.h"

namespace zandrel {

void ResultWriter::ClaimNames(const std::string& source, const ResultPlacement& placement) {
    std::optional<std::string> refusal = claims_.Claim(placement.Target, NameUse::Result, source);
    if (!refusal && placement.KeepBackup && FileExists(placement.Target))
        refusal = claims_.Claim(BackupFileName(placement.Target), NameUse::Backup, source);
    if (refusal) throw EResultRefused(source, *refusal + "; not written");
}

std::optional<PendingResultFile> ResultWriter::Stage(const std::string& source, std::string_view text,
                                                    ResultPlacement placement) {
    ClearLeftoversBeside(placement.Target);
    const bool alreadyThere = FileHolds(placement.Target, text);  // its time stamp stays
    // A source that is its own result needs no name of another file.
    if (alreadyThere && placement.Target == source) return std::nullopt;
    ClaimNames(source, placement);
    if (alreadyThere) return std::nullopt;
    return PendingResultFile(text, std::move(placement), source);
}

void ResultWriter::ClearLeftoversBeside(const std::string& path) {
    const std::string folder = FolderOf(FollowLinks(path));
    if (clearedFolders_.insert(folder).second) RemoveLeftoverTemporaries(folder);
}

}  // namespace zandrel
