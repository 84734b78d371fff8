// What the two layouts share in assembling a finished output line: the text
// of a line passed through as written, the end of a line without its blanks,
// and a line cut to the length its indentation leaves it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/format_run.h"
#include "platform/build_profile.h"
#include "textview/blanks.h"

namespace zandrel {

inline constexpr std::int32_t kMaxIndentation = 85;

// The part of RawLine that this output line was scanned from: the whole
// line, or its rest when the line continues after a break.
inline std::string_view PassThroughText(const RunState& state, std::size_t lineStart) {
    if (lineStart <= 1) return state.RawLine;
    // ScanLine is RawLine trimmed: find where the trimmed text starts in it.
    std::size_t lead = 0;
    while (lead < state.RawLine.size() && IsBlank(state.RawLine[lead])) ++lead;
    const std::size_t offset = lead + lineStart - 1;
    return offset < state.RawLine.size() ? state.RawLine.substr(offset) : std::string_view();
}

inline std::string_view WithoutTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    // Most lines end in no blank or in the one after their last token: that
    // one is dropped without a branch, which could not be told in advance.
    if (end > 0) end -= static_cast<std::size_t>(text[end - 1] == ' ');
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string_view(text.data(), end);
}

// The line's text cut so that with indentWidth columns before it the line
// keeps to the profile's string length (in the 16-bit build only).
inline std::string_view CutAfterIndent(std::string_view text, std::size_t indentWidth) {
    if constexpr (profile::kMaxStringLength != 0)
        return text.substr(0, profile::kMaxStringLength > indentWidth ? profile::kMaxStringLength - indentWidth : 0);
    return text;
}

}  // namespace zandrel
