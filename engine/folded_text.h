// Identifier lookups compare and hash text with ASCII letters folded to
// lower case: the run's spelling cache and the session's dictionary share
// these.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/ascii_case.h"
#include "platform/line_buffer.h"

namespace zandrel {

namespace folded {

constexpr std::size_t kBlock = PaddedView::kReadable;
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

// For each length up to a block's, the bytes of a block that a text of that
// length fills.
inline constexpr std::array<std::array<unsigned char, kBlock>, kBlock + 1> kLengthMasks = [] {
    std::array<std::array<unsigned char, kBlock>, kBlock + 1> masks{};
    for (std::size_t size = 0; size <= kBlock; ++size)
        for (std::size_t i = 0; i < size; ++i) masks[size][i] = 0xFF;
    return masks;
}();

// The two halves of the mask for a block that a text fills to filled bytes.
inline std::uint64_t MaskLow(std::size_t filled) {
    std::uint64_t low;
    std::memcpy(&low, kLengthMasks[filled].data(), 8);
    return low;
}

inline std::uint64_t MaskHigh(std::size_t filled) {
    std::uint64_t high;
    std::memcpy(&high, kLengthMasks[filled].data() + 8, 8);
    return high;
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

// Whether two texts of one size are the same; texts of up to sixteen bytes,
// read in place, are compared at once, with no branch on their size.
inline bool SamePadded(PaddedView a, PaddedView b) {
    const std::size_t size = a.size();
    if (size > kBlock) return SameBytes(a.data(), b.data(), size);
    if (size == 0) return true;
    return (((Load8(a.data()) ^ Load8(b.data())) & MaskLow(size)) |
            ((Load8(a.data() + 8) ^ Load8(b.data() + 8)) & MaskHigh(size))) == 0;
}

inline std::uint64_t Mix(std::uint64_t hash, std::uint64_t eight) {
    hash = (hash ^ (eight | kFoldToLower)) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 32);
}

// The blocks of a text before its last one (which holds 1 to 16 bytes).
inline std::uint64_t MixWholeBlocks(std::uint64_t hash, const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i + kBlock < size; i += kBlock) hash = Mix(Mix(hash, Load8(bytes + i)), Load8(bytes + i + 8));
    return hash;
}

// The last block, read where it starts; its bytes past the text are masked out.
inline std::uint64_t MixLastBlock(std::uint64_t hash, const char* block, std::size_t filled) {
    return Mix(Mix(hash, Load8(block) & MaskLow(filled)), Load8(block + 8) & MaskHigh(filled));
}

inline std::size_t LastBlockStart(std::size_t size) { return size == 0 ? 0 : (size - 1) / kBlock * kBlock; }

// The hash of size bytes, the last block read from lastBlock.
inline std::uint64_t HashBlocks(const char* bytes, std::size_t size, const char* lastBlock) {
    return MixLastBlock(MixWholeBlocks(size, bytes, size), lastBlock, size - LastBlockStart(size));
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
// multiplication. The text is taken in blocks of sixteen bytes, the last
// one padded with zeros: a name of up to sixteen bytes, as most are, takes
// two mixes and no branch on its length.
inline std::uint64_t FoldedHash(std::string_view text) {
    const std::size_t start = folded::LastBlockStart(text.size());
    std::array<char, folded::kBlock> last{};
    if (!text.empty()) std::memcpy(last.data(), text.data() + start, text.size() - start);
    return folded::HashBlocks(text.data(), text.size(), last.data());
}

// The same hash, for a text whose last block can be read in place.
inline std::uint64_t FoldedHash(PaddedView text) {
    if (text.empty()) return FoldedHash(std::string_view());
    return folded::HashBlocks(text.data(), text.size(), text.data() + folded::LastBlockStart(text.size()));
}

}  // namespace zandrel
