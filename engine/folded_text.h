// Identifier lookups compare and hash text with ASCII letters folded to
// lower case: the run's spelling cache and the session's dictionary share
// these.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"

namespace zandrel {

namespace folded {

// Bit 5 of each of eight bytes: set, it turns an ASCII capital into its
// small letter, and never makes a letter of any other byte.
constexpr std::uint64_t kFoldToLower = 0x2020202020202020ull;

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

// Up to sixteen bytes as two numbers, read within them: two reads that
// overlap where the text is shorter than both, the second ending where the
// text ends. Texts of one length give the same numbers exactly when their
// bytes are the same.
struct TwoParts {
    std::uint64_t First;
    std::uint64_t Last;
};

[[gnu::always_inline]] inline TwoParts ReadUpTo16(const char* bytes, std::size_t size) {
    if (size >= 8) return {Load8(bytes), Load8(bytes + size - 8)};
    if (size >= 4) return {Load4(bytes), Load4(bytes + size - 4)};
    if (size == 0) return {0, 0};
    // One to three bytes: the first, the middle and the last are all of them.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])); };
    return {byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16, 0};
}

inline bool SameBytesFolded(const char* a, const char* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Whether count bytes at a and b are the same, read eight (or four) at a
// time, the last read ending where the bytes end: no loop over a rest.
inline bool SameBytes(const char* a, const char* b, std::size_t count) {
    if (count > 16) {
        for (std::size_t i = 0; i + 8 < count; i += 8)
            if (Load8(a + i) != Load8(b + i)) return false;
        return Load8(a + count - 8) == Load8(b + count - 8);
    }
    const TwoParts x = ReadUpTo16(a, count);
    const TwoParts y = ReadUpTo16(b, count);
    return ((x.First ^ y.First) | (x.Last ^ y.Last)) == 0;
}

inline std::uint64_t Mix(std::uint64_t hash, std::uint64_t eight) {
    hash = (hash ^ (eight | kFoldToLower)) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 32);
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
// multiplication. A name of up to sixteen bytes, as most are, takes two
// mixes; a longer one its blocks of sixteen and the sixteen bytes it ends
// with.
inline std::uint64_t FoldedHash(std::string_view text) {
    using namespace folded;
    const char* bytes = text.data();
    const std::size_t size = text.size();
    std::uint64_t hash = size;
    if (size > 16) {
        for (std::size_t i = 0; i + 16 < size; i += 16) hash = Mix(Mix(hash, Load8(bytes + i)), Load8(bytes + i + 8));
        return Mix(Mix(hash, Load8(bytes + size - 16)), Load8(bytes + size - 8));
    }
    const TwoParts parts = ReadUpTo16(bytes, size);
    return Mix(Mix(hash, parts.First), parts.Last);
}

}  // namespace zandrel
