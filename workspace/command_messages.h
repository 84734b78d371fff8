// The messages of the open, run and save commands that no lower layer
// raises: the refusals that keep a file from being overwritten or replaced
// by a text or a result that cannot be trusted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

// Save and Save all refuse a result that failed its check against the source.
inline std::string ResultDiffersMessage(std::string_view path) {
    return std::string(path) + ": the result differs from the source; it was not saved";
}

// Save and Save As refuse an output window that holds only the end of its
// result.
inline std::string PartOfResultMessage(std::string_view path) {
    return std::string(path) + ": the window holds only the last lines of the result; it was not saved";
}

// The file at path has more lines than an input window's store holds, so
// the window could keep only its end.
inline std::string MoreLinesThanHeldMessage(std::string_view path) {
    return std::string(path) + " has more lines than this program can hold";
}

// An input window whose file did not load completely is never normalized.
inline std::string NotReadCompletelyMessage(std::string_view path) {
    return std::string(path) + " was not read completely; it is not normalized";
}

// The warning a run adds when its result fails the check; line is the first
// input line that differs.
inline std::string ResultDiffersWarning(std::int32_t line) {
    return "Result differs from the source. Line " + std::to_string(line);
}

}  // namespace zandrel
