// The formatter's promise on any input: every character other than blanks,
// tabs and line ends comes out, in order, up to a Ctrl+Z that ends the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"

namespace zandrel::testing {

// The characters that must survive formatting, letter case folded (reserved
// words and identifiers may change case).
inline std::string SurvivingCharacters(std::string_view text) {
    const std::size_t end = text.find('\x1a');
    if (end != std::string_view::npos) text = text.substr(0, end);
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += AsciiLower(c);
    return kept;
}

inline std::string SurvivingCharacters(const std::vector<std::string>& lines) {
    std::string kept;
    for (const auto& line : lines) kept += SurvivingCharacters(line);
    return kept;
}

}  // namespace zandrel::testing
