// Sixteen bytes looked at together: the tests of byte kinds that the scanner
// and the result check share.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zandrel::sixteen {

// Whether sixteen bytes read from any place in text, up to just past its
// last byte, lie in memory that can be read, whether or not they reach past
// its end. Memory is mapped in whole pages of at least 4096 bytes: they do
// where the page of the last byte goes on for sixteen more. Nothing is read
// from an empty text.
inline bool ReadablePast(std::string_view text) {
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(text.data()) + text.size() - 1;
    // One test, not two: the first is hardly ever false.
    return ((last & (kPage - 1)) < kPage - 16) | text.empty();
}

#if defined(__SSE2__)

inline __m128i Load(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// The sixteen bytes at bytes, in a text for which ReadablePast holds: a
// text's last bytes are read as one block like all others, where a branch
// on where it ends would go either way as often. The bytes past its end hold
// whatever memory does, for the caller to leave aside; the address checker
// is told not to count them as read.
[[gnu::no_sanitize_address]] inline __m128i LoadPast(const char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The spaces that text, for which ReadablePast holds, starts with, up to
// sixteen: how far a line is mostly indented. An empty text, of which there
// are many, has no bytes to read: sixteen others are, chosen without a
// branch.
[[gnu::always_inline]] inline std::size_t LeadingSpaces16(std::string_view text) {
    static constexpr char kNoSpaces[16] = {};
    const char* bytes = text.empty() ? kNoSpaces : text.data();
    const auto spaces =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(LoadPast(bytes), _mm_set1_epi8(' '))));
    const auto count = static_cast<std::size_t>(std::countr_one(spaces));
    return count < text.size() ? count : text.size();
}

// Copies text, for which ReadablePast holds, to to in blocks of sixteen
// bytes: the last one writes up to fifteen bytes past its end.
[[gnu::always_inline]] inline void CopyPast(char* to, std::string_view text) {
    for (std::size_t done = 0; done < text.size(); done += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done), LoadPast(text.data() + done));
}

// All ones in each byte from first to first + count - 1 (count up to 127):
// the range is moved to the lowest signed bytes, below all others.
inline __m128i InRange(__m128i bytes, char first, char count) {
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(128 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
}

// ASCII letters of either case (bytes of 128 and more are none).
inline __m128i Letters(__m128i bytes) { return InRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26); }

inline __m128i Digits(__m128i bytes) { return InRange(bytes, '0', 10); }

#endif

}  // namespace zandrel::sixteen
