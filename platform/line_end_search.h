// Where a line of a text ends: the search that reading sources and the
// dictionary share, eight bytes at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zandrel {

// The bytes of eight that equal byte have their top bit set; so may bytes
// after the first that does, through the borrow, never one before it.
inline std::uint64_t BytesEqualTo(std::uint64_t eight, char byte) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t differences = eight ^ (kOnes * static_cast<unsigned char>(byte));
    return (differences - kOnes) & ~differences & (kOnes << 7);
}

// Where the line starting at start ends: at the next CR or LF, or at the
// end. Eight bytes are looked at a time where the first of them in memory is
// the lowest of the word.
inline std::size_t FindLineEnd(std::string_view text, std::size_t start) {
    std::size_t at = start;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, text.data() + at, 8);
            const std::uint64_t ends = BytesEqualTo(eight, '\r') | BytesEqualTo(eight, '\n');
            if (ends != 0) return at + static_cast<std::size_t>(std::countr_zero(ends) / 8);
        }
    }
    for (; at < text.size(); ++at)
        if (text[at] == '\r' || text[at] == '\n') return at;
    return text.size();
}

}  // namespace zandrel
