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

}  // namespace

std::vector<LineChange> FindLineChanges(const std::vector<std::string>& oldLines,
                                        const std::vector<std::string>& newLines) {
    return zandrel::FindLineChanges(Views(oldLines), Views(newLines));
}

std::string UnifiedDiff(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                        const std::string& oldLabel, const std::string& newLabel, int context) {
    const std::vector<std::string_view> oldViews = Views(oldLines);
    const std::vector<std::string_view> newViews = Views(newLines);
    const std::vector<LineChange> changes = zandrel::FindLineChanges(oldViews, newViews);
    if (changes.empty()) return {};
    std::string out = "--- " + oldLabel + "\n+++ " + newLabel + "\n";
    ListHunks(oldViews, newViews, changes, static_cast<std::size_t>(std::max(context, 0)),
              [&out](DiffLineKind, std::string_view text) {
                  out += text;
                  out += '\n';
              });
    return out;
}

}  // namespace zandrel::cli
