#include "workspace/warnings_log.h"

#include <charconv>

namespace zandrel {

std::string WarningsBlockTitle(const std::string& sourcePath, const std::string& resultPath) {
    if (resultPath == sourcePath) return sourcePath;
    return sourcePath + ", normalized to " + resultPath;
}

bool AppendRunWarnings(TStringList& log, std::vector<std::string>& sources, const std::string& sourcePath,
                       const std::string& resultPath, const TStringList& runWarnings) {
    if (runWarnings.Count() == 0) return false;
    log.Add(WarningsBlockSeparator);
    log.Add(WarningsBlockTitle(sourcePath, resultPath));
    log.Add("");
    for (const std::string_view warning : runWarnings) log.Add(warning);
    sources.resize(static_cast<std::size_t>(log.Count()), sourcePath);
    return true;
}

std::int32_t WarningLine(std::string_view warning) {
    constexpr std::string_view kLineMark = ". Line ";
    const std::size_t mark = warning.rfind(kLineMark);
    if (mark == std::string_view::npos) return 0;
    const std::string_view digits = warning.substr(mark + kLineMark.size());
    std::int32_t line = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    return error == std::errc() && end == digits.data() + digits.size() && line > 0 ? line : 0;
}

}  // namespace zandrel
