#include "textview/blanks.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zandrel {
namespace {

constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;

// The number of spaces that eight bytes, which are not all spaces, start with.
std::size_t SpacesStarting(std::uint64_t eight) {
    const std::uint64_t differ = eight ^ kEightSpaces;
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(differ) / 8;
    else return std::countl_zero(differ) / 8;
}

}  // namespace

// Indentation is mostly spaces: it is passed eight at a time, up to the
// first other byte, and only any other blank one by one.
std::size_t LeadingBlanks(std::string_view text) {
    std::size_t first = 0;
    for (std::uint64_t eight; first + 8 <= text.size(); first += 8) {
        std::memcpy(&eight, text.data() + first, 8);
        if (eight != kEightSpaces) {
            first += SpacesStarting(eight);
            break;
        }
    }
    while (first < text.size() && IsBlank(text[first])) ++first;
    return first;
}

std::string_view TrimBlanksView(std::string_view text) {
    const std::size_t first = LeadingBlanks(text);
    std::size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) --last;
    return std::string_view(text.data() + first, last - first);  // in range: no check
}

}  // namespace zandrel
