#include "workspace/warnings_log.h"

#include "engine/normalizer.h"

namespace zandrel {

std::string WarningsBlockTitle(const std::string& sourcePath, const std::string& resultPath) {
    if (resultPath == sourcePath) return sourcePath;
    return sourcePath + ", normalized to " + resultPath;
}

bool AppendRunWarnings(TStringList& log, std::vector<std::string>& sources, const std::string& sourcePath,
                       const std::string& resultPath, const std::string& linesOf, const TStringList& runWarnings) {
    if (runWarnings.Count() == 0) return false;
    log.Add(WarningsBlockSeparator);
    log.Add(WarningsBlockTitle(sourcePath, resultPath));
    log.Add("");
    for (const std::string_view warning : runWarnings) log.Add(warning);
    sources.resize(static_cast<std::size_t>(log.Count()), linesOf);
    return true;
}

std::int32_t WarningLine(std::string_view warning) { return SplitRunWarning(warning).Line; }

}  // namespace zandrel
