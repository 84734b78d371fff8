// Recognition of reserved words and separators in any letter case, and of
// nothing else: every entry, and tokens that differ from one by a letter, a
// length or a byte that folds to a letter's neighbour.
#include <gtest/gtest.h>

#include <string>

#include "engine/reserved_words.h"
#include "platform/ascii_case.h"

namespace zandrel {
namespace {

// Looked up both alone and as the start of a longer text, as the engine's
// tokens lie in its lines: the bytes after a token do not count.
int Lookup(std::string_view text) {
    const std::string line = std::string(text) + "end";
    const int alone = LookupReservedWord(text);
    EXPECT_EQ(alone, LookupReservedWord(std::string_view(line).substr(0, text.size()))) << "token: " << text;
    return alone;
}

TEST(ReservedWords, EveryEntryIsFoundInEveryLetterCase) {
    for (int id = 1; id <= kReservedWordCount; ++id) {
        const std::string word(ReservedWords[static_cast<std::size_t>(id)]);
        std::string title = word;
        title[0] = AsciiUpper(title[0]);
        EXPECT_EQ(Lookup(word), id) << word;
        EXPECT_EQ(Lookup(AsciiUpperCase(word)), id) << word;
        EXPECT_EQ(Lookup(title), id) << word;
    }
}

TEST(ReservedWords, NearMissesAreNoReservedWord) {
    for (int id = 5; id <= kReservedWordCount; ++id) {
        const std::string word(ReservedWords[static_cast<std::size_t>(id)]);
        EXPECT_EQ(Lookup(word + "x"), 0) << word;
        EXPECT_NE(Lookup(word.substr(0, word.size() - 1)), id) << word;
        std::string changed = word;
        changed[word.size() / 2] = '_';  // folds to DEL, no letter
        EXPECT_EQ(Lookup(changed), 0) << changed;
        changed[word.size() / 2] = static_cast<char>(word[word.size() / 2] ^ 0x80);
        EXPECT_EQ(Lookup(changed), 0) << word;
        changed[word.size() / 2] = '\0';
        EXPECT_EQ(Lookup(changed), 0) << word;
    }
    for (const char* token : {"", "x", "1", ":=", "<>", "..", "en", "beginn", "implementations", "Initialisation",
                              "@end", "[end", "{end", "end1", "\x45\x4e\x44\x80"})
        EXPECT_EQ(Lookup(token), 0) << token;
    EXPECT_EQ(Lookup(","), id::Comma);
    EXPECT_EQ(Lookup(";"), id::Semicolon);
}

}  // namespace
}  // namespace zandrel
