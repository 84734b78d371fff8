// The folded hash and compares that identifier look-ups rest on: a text
// hashes alike in every letter case, whatever follows it in memory; texts
// that differ in any byte, or only in length, compare unequal.
#include <gtest/gtest.h>

#include <string>

#include "engine/folded_text.h"

namespace zandrel {
namespace {

std::string TextOfSize(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(FoldedText, HashIsTheSameInEveryLetterCaseAndWhateverFollows) {
    for (std::size_t size = 0; size <= 40; ++size) {
        const std::string text = TextOfSize(size);
        const std::string upperAndMore = AsciiUpperCase(text) + "tail";
        EXPECT_EQ(FoldedHash(std::string_view(upperAndMore).substr(0, size)), FoldedHash(text)) << size;
        if (size > 0) {
            EXPECT_NE(FoldedHash(text.substr(0, size - 1)), FoldedHash(text)) << size;
            EXPECT_NE(FoldedHash(text.substr(0, size - 1) + '\0'), FoldedHash(text.substr(0, size - 1))) << size;
        }
    }
}

TEST(FoldedText, CompareSeesEveryByte) {
    for (std::size_t size = 0; size <= 40; ++size) {
        const std::string a = TextOfSize(size);
        const std::string b = TextOfSize(size) + "tail";  // bytes past the compared length do not count
        EXPECT_TRUE(folded::SameBytes(a.data(), b.data(), size)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string changed = TextOfSize(size);
            changed[at] = static_cast<char>(changed[at] ^ 0x20);  // the same letter in the other case
            EXPECT_FALSE(folded::SameBytes(a.data(), changed.data(), size)) << size << " at " << at;
            EXPECT_TRUE(SameFolded(a, changed)) << size << " at " << at;
        }
    }
}

}  // namespace
}  // namespace zandrel
