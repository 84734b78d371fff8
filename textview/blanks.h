// The blank characters of source lines (tab, line feed, carriage return and
// space) and trimming them from both ends of a line.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

constexpr bool IsBlank(char ch) { return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' '; }

// How many blanks text starts with.
std::size_t LeadingBlanks(std::string_view text);

// text without its leading and trailing blanks, as a view into text.
std::string_view TrimBlanksView(std::string_view text);

inline std::string TrimBlanks(std::string_view text) { return std::string(TrimBlanksView(text)); }

}  // namespace zandrel
