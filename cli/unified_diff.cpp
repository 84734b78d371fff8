#include "cli/unified_diff.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::cli {
namespace {

std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
    return std::vector<std::string_view>(lines.begin(), lines.end());
}

constexpr std::string_view kNoLineEnd = "\\ No newline at end of file\n";

// A last line that lacks the line end the other text's last line has
// differs from it, however alike their bytes: it must lie in a change, and
// the equal line paired with it before the change joins it.
void ChangeUnendedLastLine(std::vector<LineChange>& changes, std::size_t oldSize, std::size_t newSize,
                           FinalLineEnds ends) {
    if (ends.Old == ends.New) return;
    const bool oldUnended = !ends.Old && oldSize > 0;
    const bool newUnended = !ends.New && newSize > 0;
    if (!oldUnended && !newUnended) return;
    if (changes.empty() || changes.back().OldEnd < oldSize) {
        // The texts end in equal lines: the last pair is changed.
        if (!changes.empty() && changes.back().OldEnd == oldSize - 1 && changes.back().NewEnd == newSize - 1) {
            changes.back().OldEnd = oldSize;
            changes.back().NewEnd = newSize;
        } else {
            changes.push_back(LineChange{oldSize - 1, oldSize, newSize - 1, newSize});
        }
        return;
    }
    LineChange& last = changes.back();
    if ((oldUnended && last.OldBegin == last.OldEnd) || (newUnended && last.NewBegin == last.NewEnd)) {
        --last.OldBegin;
        --last.NewBegin;
    }
}

}  // namespace

std::vector<LineChange> FindLineChanges(const std::vector<std::string>& oldLines,
                                        const std::vector<std::string>& newLines) {
    return zandrel::FindLineChanges(Views(oldLines), Views(newLines));
}

std::string UnifiedDiff(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                        const std::string& oldLabel, const std::string& newLabel, int context, FinalLineEnds ends) {
    const std::vector<std::string_view> oldViews = Views(oldLines);
    const std::vector<std::string_view> newViews = Views(newLines);
    std::vector<LineChange> changes = zandrel::FindLineChanges(oldViews, newViews);
    ChangeUnendedLastLine(changes, oldViews.size(), newViews.size(), ends);
    if (changes.empty()) return {};
    std::string out = "--- " + oldLabel + "\n+++ " + newLabel + "\n";
    // Where the listing's last line of each text ended: its last line when
    // the last hunk reaches the end of the texts.
    std::size_t oldLast = 0;
    std::size_t newLast = 0;
    ListHunks(oldViews, newViews, changes, static_cast<std::size_t>(std::max(context, 0)),
              [&](DiffLineKind kind, std::string_view text) {
                  out += text;
                  out += '\n';
                  if (kind == DiffLineKind::Context || kind == DiffLineKind::Removed) oldLast = out.size();
                  if (kind == DiffLineKind::Context || kind == DiffLineKind::Added) newLast = out.size();
              });
    const bool reachesEnd = oldViews.size() - changes.back().OldEnd <= static_cast<std::size_t>(std::max(context, 0));
    if (reachesEnd) {
        const bool oldMarked = !ends.Old && !oldViews.empty();
        const bool newMarked = !ends.New && !newViews.empty() && !(oldMarked && newLast == oldLast);
        // The later place first, so that the earlier stays where it was.
        if (newMarked && newLast > oldLast) out.insert(newLast, kNoLineEnd);
        if (oldMarked) out.insert(oldLast, kNoLineEnd);
        if (newMarked && newLast < oldLast) out.insert(newLast, kNoLineEnd);
    }
    return out;
}

}  // namespace zandrel::cli
