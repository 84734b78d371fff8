// Which lines of one text became which lines of another: the runs of
// changed lines between the lines the two have in common, compared as exact
// byte strings. zandrel-fmt's diff and the desktop program's Changes view
// both show these runs.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace zandrel {

// Old lines [OldBegin, OldEnd) were replaced by new lines [NewBegin, NewEnd);
// either range may be empty.
struct LineChange {
    std::size_t OldBegin, OldEnd, NewBegin, NewEnd;
};

// The runs in order; the lines between them are equal in both texts. A text
// whose every line changed is split where a bounded search gets to, so the
// runs may then be longer than the shortest, but they are never wrong.
std::vector<LineChange> FindLineChanges(const std::vector<std::string_view>& oldLines,
                                        const std::vector<std::string_view>& newLines);

// The kinds of line in a unified listing of changes.
enum class DiffLineKind { Hunk, Context, Removed, Added };

// Hands over the lines of the unified listing of changes, in order: per
// hunk its header "@@ -a,b +c,d @@", then its lines, each led by ' ' (in
// both texts), '-' (old only) or '+' (new only). Changes whose context
// lines would meet or touch share a hunk.
void ListHunks(const std::vector<std::string_view>& oldLines, const std::vector<std::string_view>& newLines,
               const std::vector<LineChange>& changes, std::size_t context,
               const std::function<void(DiffLineKind kind, std::string_view text)>& line);

}  // namespace zandrel
