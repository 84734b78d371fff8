// The warnings log: the warnings of every run whose result was written, one
// block per run, the oldest first. It only grows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string_list.h"

namespace zandrel {

// The line that opens each block: 43 dashes.
inline constexpr std::string_view WarningsBlockSeparator{"-------------------------------------------"};

// The line after the separator: the run's source, then where its result
// went when that is another file.
std::string WarningsBlockTitle(const std::string& sourcePath, const std::string& resultPath);

// Appends the separator, the title, an empty line and the run's warnings in
// order, and to sources, which runs beside the log line for line, once for
// each line appended, the file whose lines the warnings name: linesOf, the
// source itself, or its backup once the result has taken its place. A run
// without warnings adds nothing; returns whether it added.
bool AppendRunWarnings(TStringList& log, std::vector<std::string>& sources, const std::string& sourcePath,
                       const std::string& resultPath, const std::string& linesOf, const TStringList& runWarnings);

// The source line a warning names, as in "Unexpected reserved word ELSE.
// Line 12"; 0 for a line that names none.
std::int32_t WarningLine(std::string_view warning);

}  // namespace zandrel
