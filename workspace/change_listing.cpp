#include "workspace/change_listing.h"

#include "platform/line_changes.h"

namespace zandrel {
namespace {

constexpr std::size_t kContextLines = 3;

ChangeLineKind KindOf(DiffLineKind kind) {
    switch (kind) {
    case DiffLineKind::Hunk: return ChangeLineKind::Hunk;
    case DiffLineKind::Removed: return ChangeLineKind::Removed;
    case DiffLineKind::Added: return ChangeLineKind::Added;
    case DiffLineKind::Context: break;
    }
    return ChangeLineKind::Context;
}

std::string Lines(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

std::string Summary(std::size_t changes, std::size_t removed, std::size_t added) {
    if (changes == 0) return "No changes: the result is the source's own text.";
    return std::to_string(changes) + (changes == 1 ? " change: " : " changes: ") + Lines(removed) + " removed, " +
           Lines(added) + " added.";
}

}  // namespace

ChangeListing ListChanges(const std::vector<std::string_view>& source, const std::vector<std::string_view>& result,
                          std::string_view sourcePath, std::string_view resultPath,
                          const std::function<void(ChangeLineKind, std::string_view)>& line) {
    const std::vector<LineChange> changes = FindLineChanges(source, result);
    ChangeListing listing;
    for (const LineChange& change : changes) {
        listing.Removed += change.OldEnd - change.OldBegin;
        listing.Added += change.NewEnd - change.NewBegin;
    }
    std::int32_t count = 0;
    ChangeLineKind previous = ChangeLineKind::Heading;
    const auto hand = [&](ChangeLineKind kind, std::string_view text) {
        const bool changed = kind == ChangeLineKind::Removed || kind == ChangeLineKind::Added;
        const bool wasChanged = previous == ChangeLineKind::Removed || previous == ChangeLineKind::Added;
        if (changed && !wasChanged) listing.ChangeStarts.push_back(count);
        previous = kind;
        ++count;
        line(kind, text);
    };
    hand(ChangeLineKind::Heading, "Source: " + std::string(sourcePath));
    hand(ChangeLineKind::Heading, "Result: " + std::string(resultPath));
    hand(ChangeLineKind::Heading, Summary(changes.size(), listing.Removed, listing.Added));
    ListHunks(source, result, changes, kContextLines,
              [&hand](DiffLineKind kind, std::string_view text) { hand(KindOf(kind), text); });
    return listing;
}

}  // namespace zandrel
