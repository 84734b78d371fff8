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

// Whether the last line of each text is followed by a line end.
struct FinalLineEnds {
    bool Old = true;
    bool New = true;
};

// The diff turning oldLines into newLines, each output line ending in "\n";
// empty when the two are equal. The lines themselves hold no line ends; a
// last line without one is marked as patch expects, and a last line that
// only gains or loses its line end counts as changed.
std::string UnifiedDiff(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                        const std::string& oldLabel, const std::string& newLabel, int context = 3,
                        FinalLineEnds ends = {});

}  // namespace zandrel::cli
