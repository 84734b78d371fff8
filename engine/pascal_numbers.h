// The one reading of a Pascal number, used wherever a word is told apart
// from a number: a number keeps its spelling and is never looked up.
#pragma once

#include <cstddef>
#include <string_view>

namespace zandrel {

// The length of the number that text starts with, 0 when it starts with
// none: "$" and hexadecimal digits, "%" and binary digits, "&" and octal
// digits (of any length); or decimal digits, a fraction only where a digit
// follows the point ("1..2" is a range), an exponent only where digits
// follow the "E" or "e" and its optional sign.
std::size_t NumberLength(std::string_view text);

// Whether the whole word is one number.
inline bool ReadsAsNumber(std::string_view word) { return !word.empty() && NumberLength(word) == word.size(); }

}  // namespace zandrel
