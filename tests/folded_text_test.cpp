// The folded hash and compares that identifier look-ups rest on: a text
// hashes alike read in place or copied, and in every letter case; texts that
// differ in any byte, or only in length, compare unequal.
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

TEST(FoldedText, HashIsTheSameInPlaceAndInEveryLetterCase) {
    for (std::size_t size = 0; size <= 40; ++size) {
        const std::string text = TextOfSize(size);
        LineBuffer buffer;
        buffer.append(AsciiUpperCase(text));
        EXPECT_EQ(FoldedHash(PaddedView(buffer)), FoldedHash(text)) << size;
        if (size > 0) {
            EXPECT_NE(FoldedHash(text.substr(0, size - 1)), FoldedHash(text)) << size;
            EXPECT_NE(FoldedHash(text.substr(0, size - 1) + '\0'), FoldedHash(text.substr(0, size - 1))) << size;
        }
    }
}

TEST(FoldedText, PaddedCompareSeesEveryByte) {
    for (std::size_t size = 0; size <= 40; ++size) {
        LineBuffer a, b;
        a.append(TextOfSize(size));
        b.append(TextOfSize(size));
        b.append("tail");  // bytes past the compared length do not count
        EXPECT_TRUE(folded::SamePadded(PaddedView(a), PaddedView(b, 0, size))) << size;
        for (std::size_t at = 0; at < size; ++at) {
            LineBuffer changed;
            std::string text = TextOfSize(size);
            text[at] = static_cast<char>(text[at] ^ 0x20);  // the same letter in the other case
            changed.append(text);
            EXPECT_FALSE(folded::SamePadded(PaddedView(a), PaddedView(changed))) << size << " at " << at;
            EXPECT_TRUE(SameFolded(a.View(), changed.View())) << size << " at " << at;
        }
    }
}

}  // namespace
}  // namespace zandrel
