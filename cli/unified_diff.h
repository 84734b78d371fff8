// The unified diff zandrel-fmt shows for a file whose formatted text differs:
// lines compared as exact byte strings, hunks with a few lines of context.
#pragma once

#include <string>
#include <vector>

#include "platform/line_changes.h"

namespace zandrel::cli {

// Old lines [OldBegin, OldEnd) were replaced by new lines [NewBegin, NewEnd).
using zandrel::LineChange;

// The runs of changed lines turning oldLines into newLines, in order;
// unchanged lines pair up between them.
std::vector<LineChange> FindLineChanges(const std::vector<std::string>& oldLines,
                                        const std::vector<std::string>& newLines);

// The diff turning oldLines into newLines, each output line ending in "\n";
// empty when the two are equal. The lines themselves hold no line ends.
std::string UnifiedDiff(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                        const std::string& oldLabel, const std::string& newLabel, int context = 3);

}  // namespace zandrel::cli
