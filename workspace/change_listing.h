// What a run changed: the listing the Changes view shows for an output
// window, its source's lines against the result's as a unified diff led by
// the two files' names and a count of the changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

enum class ChangeLineKind { Heading, Hunk, Context, Removed, Added };

struct ChangeListing {
    // The index, among the lines handed over, of the first line of each
    // run of removed and added lines: where "next change" goes.
    std::vector<std::int32_t> ChangeStarts;
    std::size_t Removed = 0;
    std::size_t Added = 0;
};

// Hands over every line of the listing in order, with three lines of context
// around each change.
ChangeListing ListChanges(const std::vector<std::string_view>& source, const std::vector<std::string_view>& result,
                          std::string_view sourcePath, std::string_view resultPath,
                          const std::function<void(ChangeLineKind kind, std::string_view text)>& line);

}  // namespace zandrel
