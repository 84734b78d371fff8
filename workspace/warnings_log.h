// The warnings log: the warnings of every run whose result was written, one
// block per run, the oldest first. It only grows.
#pragma once

#include <string>
#include <string_view>

#include "platform/string_list.h"

namespace zandrel {

// The line that opens each block: 43 dashes.
inline constexpr std::string_view WarningsBlockSeparator{"-------------------------------------------"};

// Appends the separator, path, an empty line and the run's warnings in
// order. A run without warnings adds nothing; returns whether it added.
bool AppendRunWarnings(TStringList& log, const std::string& path, const TStringList& runWarnings);

}  // namespace zandrel
