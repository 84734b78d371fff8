// What the results of one zandrel-fmt call, or of one desktop session,
// share on their way to disk: the names already taken, and the folders
// already cleared of what killed runs left there.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "results/name_claims.h"
#include "results/result_file.h"

namespace zandrel {

class ResultWriter {
public:
    // A file of the call: no other file's result or backup may take its name.
    void AddSource(const std::string& path) { claims_.AddSource(path); }
    // A file of the call that is one no longer (its window closed).
    void RemoveSource(const std::string& path) { claims_.RemoveSource(path); }

    // The result text of source on its way to placement.Target: nothing
    // when the target already holds it (it is not written again, and no
    // backup is made); else the names the result and its backup take are
    // claimed, the temporaries killed runs left in the folder removed (once
    // per folder), and the text written beside its target, as
    // PendingResultFile does. Raises EResultRefused naming source when
    // another file of the call already has one of the names, EInOutError
    // from the write.
    std::optional<PendingResultFile> Stage(const std::string& source, std::string_view text,
                                           ResultPlacement placement);

    // Removes the temporaries killed runs left in the folder of path, the
    // first time a result of the call goes there, written or not.
    void ClearLeftoversBeside(const std::string& path);

private:
    void ClaimNames(const std::string& source, const ResultPlacement& placement);

    NameClaims claims_;
    std::set<std::string> clearedFolders_;
};

}  // namespace zandrel
