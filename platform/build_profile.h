// The constants in which the 32-bit and the 16-bit builds differ. The 16-bit
// build is compiled with ZANDREL_16BIT defined; nothing else switches on it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zandrel::profile {

#ifdef ZANDREL_16BIT
inline constexpr bool kIs16Bit = true;
// Largest capacity the 16-bit platform list reaches below its 16,380 entries.
inline constexpr std::int32_t kBlockBound = 16368;
// Engine strings and stored lines hold at most this many characters.
inline constexpr std::size_t kMaxStringLength = 255;
// LoadFromFile takes names of at most this many characters.
inline constexpr std::size_t kMaxFileNameLength = 79;
#else
inline constexpr bool kIs16Bit = false;
// Largest capacity the 32-bit platform list reaches below 134,217,727 entries.
inline constexpr std::int32_t kBlockBound = 134217712;
// 0: no limit (lines are kept whole).
inline constexpr std::size_t kMaxStringLength = 0;
inline constexpr std::size_t kMaxFileNameLength = 0;
#endif

// Cuts a string to the profile's string length (a no-op in the 32-bit build).
template <typename String>
inline void LimitLength(String& text) {
    if constexpr (kMaxStringLength != 0) {
        if (text.size() > kMaxStringLength) text.resize(kMaxStringLength);
    }
}

}  // namespace zandrel::profile
