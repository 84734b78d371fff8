#include "textview/blanks.h"

#include <cstdint>
#include <cstring>

namespace zandrel {
namespace {

constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;

// Indentation is mostly spaces: it is passed eight at a time, and only the
// rest, or any other blank, one by one.
std::size_t LeadingBlanks(std::string_view text) {
    std::size_t first = 0;
    for (std::uint64_t eight; first + 8 <= text.size(); first += 8) {
        std::memcpy(&eight, text.data() + first, 8);
        if (eight != kEightSpaces) break;
    }
    while (first < text.size() && IsBlank(text[first])) ++first;
    return first;
}

}  // namespace

std::string_view TrimBlanksView(std::string_view text) {
    const std::size_t first = LeadingBlanks(text);
    std::size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace zandrel
