// Identifier lookups compare and hash text with ASCII letters folded to
// lower case: the run's spelling cache and the session's dictionary share
// these two.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"

namespace zandrel {

namespace folded {

inline std::uint64_t Load8(const char* bytes) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    return eight;
}

inline std::uint32_t Load4(const char* bytes) {
    std::uint32_t four;
    std::memcpy(&four, bytes, 4);
    return four;
}

inline bool SameBytesFolded(const char* a, const char* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Whether count bytes at a and b are the same, read eight (or four) at a
// time, the last read ending where the bytes end: no loop over a rest.
inline bool SameBytes(const char* a, const char* b, std::size_t count) {
    if (count >= 8) {
        for (std::size_t i = 0; i + 8 < count; i += 8)
            if (Load8(a + i) != Load8(b + i)) return false;
        return Load8(a + count - 8) == Load8(b + count - 8);
    }
    if (count >= 4) return Load4(a) == Load4(b) && Load4(a + count - 4) == Load4(b + count - 4);
    // One to three bytes: the first, the middle and the last are all of them.
    return count == 0 || (a[0] == b[0] && a[count / 2] == b[count / 2] && a[count - 1] == b[count - 1]);
}

}  // namespace folded

// Equal when ASCII letter case is ignored. Most names met are written as
// their spelling is: those are compared a word at a time, and only others
// byte by byte.
inline bool SameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return folded::SameBytes(a.data(), b.data(), a.size()) || folded::SameBytesFolded(a.data(), b.data(), a.size());
}

// A hash of the folded text. Setting bit 5 of every byte folds each letter
// to lower case, and texts equal but for letter case still hash alike, so
// the bytes can be taken eight at a time, each eight mixed in with one
// multiplication. The last eight (or four) bytes are read where they end,
// overlapping bytes already taken, which costs no loop over them.
inline std::uint64_t FoldedHash(std::string_view text) {
    constexpr std::uint64_t kBit5 = 0x2020202020202020ull;
    auto mix = [](std::uint64_t hash, std::uint64_t eight) {
        hash = (hash ^ (eight | kBit5)) * 0x9E3779B97F4A7C15ull;
        return hash ^ (hash >> 32);
    };
    const char* bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t hash = size;
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8) hash = mix(hash, folded::Load8(bytes + i));
        return mix(hash, folded::Load8(bytes + size - 8));
    }
    std::uint64_t last = 0;
    if (size >= 4) {
        last = folded::Load4(bytes) | std::uint64_t{folded::Load4(bytes + size - 4)} << 32;
    } else if (size > 0) {
        last = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[size / 2]) << 8 |
               static_cast<unsigned char>(bytes[size - 1]) << 16;
    }
    return mix(hash, last);
}

}  // namespace zandrel
