// Sixteen bytes looked at together: the tests of byte kinds that the scanner
// and the result check share.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

namespace zandrel::sixteen {

inline __m128i Load(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// All ones in each byte from first to first + count - 1 (count up to 127):
// the range is moved to the lowest signed bytes, below all others.
inline __m128i InRange(__m128i bytes, char first, char count) {
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(128 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
}

// ASCII letters of either case (bytes of 128 and more are none).
inline __m128i Letters(__m128i bytes) { return InRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26); }

inline __m128i Digits(__m128i bytes) { return InRange(bytes, '0', 10); }

}  // namespace zandrel::sixteen
#endif
