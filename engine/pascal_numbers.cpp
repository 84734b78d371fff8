#include "engine/pascal_numbers.h"

namespace zandrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }

template <typename IsDigitOf>
std::size_t DigitsEnd(std::string_view text, std::size_t pos, IsDigitOf isDigit) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

// A prefix and at least one digit of its base, or no number.
template <typename IsDigitOf>
std::size_t PrefixedLength(std::string_view text, IsDigitOf isDigit) {
    const std::size_t end = DigitsEnd(text, 1, isDigit);
    return end > 1 ? end : 0;
}

std::size_t DecimalLength(std::string_view text) {
    std::size_t pos = DigitsEnd(text, 0, IsDigit);
    if (pos + 1 < text.size() && text[pos] == '.' && IsDigit(text[pos + 1])) pos = DigitsEnd(text, pos + 1, IsDigit);
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t end = DigitsEnd(text, exponent, IsDigit);
        if (end > exponent) pos = end;
    }
    return pos;
}

}  // namespace

std::size_t NumberLength(std::string_view text) {
    if (text.empty()) return 0;
    switch (text[0]) {
    case '$': return PrefixedLength(text, IsHexDigit);
    case '%': return PrefixedLength(text, IsBinaryDigit);
    case '&': return PrefixedLength(text, IsOctalDigit);
    default: return IsDigit(text[0]) ? DecimalLength(text) : 0;
    }
}

}  // namespace zandrel
