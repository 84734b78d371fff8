#include "engine/reserved_words.h"

namespace zandrel {

const std::array<std::uint8_t, 15> HyphenationCandidates = {35, 30, 63, 12, 67, 9, 19, 55, 62, 20, 24, 60, 18, 16, 3};

namespace {

constexpr std::size_t kBuckets = 256;
constexpr int kSeparatorCount = 4;  // ",", ":", ";", "=" come first

constexpr bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// Every entry but the separators is a word of lower-case letters, so a
// byte of a token matches the entry's letter exactly when it is that letter
// in either case: (byte | 0x20) is the lower-case letter for a letter, and
// never a letter for any other byte.
constexpr bool EntriesAreLetterWords() {
    for (int i = 1; i <= kSeparatorCount; ++i)
        if (ReservedWords[i].size() != 1) return false;
    for (int i = kSeparatorCount + 1; i <= kReservedWordCount; ++i) {
        if (ReservedWords[i].size() < 2 || ReservedWords[i].size() > kLongestReservedWord) return false;
        for (const char c : ReservedWords[i])
            if (!IsLowerLetter(c)) return false;
    }
    return true;
}
static_assert(EntriesAreLetterWords());

bool MatchesEntry(std::string_view token, std::string_view entry) {
    if (token.size() != entry.size()) return false;
    for (std::size_t i = 0; i < token.size(); ++i)
        if (static_cast<char>(token[i] | 0x20) != entry[i]) return false;
    return true;
}

// Length and first and last letter tell the words apart well enough that
// most tokens that are no reserved word meet an empty slot at once, without
// a look at their other bytes.
constexpr std::size_t FirstSlot(std::string_view word) {
    const std::uint32_t key = static_cast<std::uint32_t>(word.size()) |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(word.front() | 0x20)) << 8 |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(word.back() | 0x20)) << 16;
    return (key * 2654435761u) >> 24;
}

// Open addressing over a power-of-two table of the letter words, built by
// the compiler.
struct LookupTable {
    std::array<std::uint8_t, kBuckets> slots{};
    constexpr LookupTable() {
        for (int i = kSeparatorCount + 1; i <= kReservedWordCount; ++i) {
            std::size_t slot = FirstSlot(ReservedWords[i]);
            while (slots[slot] != 0) slot = (slot + 1) & (kBuckets - 1);
            slots[slot] = static_cast<std::uint8_t>(i);
        }
    }
};

constexpr LookupTable kLookupTable;

// The ids of the separators by their character.
constexpr std::array<std::uint8_t, 256> SeparatorIds = [] {
    std::array<std::uint8_t, 256> ids{};
    for (int i = 1; i <= kSeparatorCount; ++i)
        ids[static_cast<unsigned char>(ReservedWords[i][0])] = static_cast<std::uint8_t>(i);
    return ids;
}();

}  // namespace

int LookupReservedWord(std::string_view text) {
    if (text.size() == 1) return SeparatorIds[static_cast<unsigned char>(text[0])];
    if (text.size() < 2 || text.size() > kLongestReservedWord) return 0;
    if (!IsLowerLetter(static_cast<char>(text[0] | 0x20))) return 0;  // an operator such as ":=", a number
    for (std::size_t slot = FirstSlot(text);; slot = (slot + 1) & (kBuckets - 1)) {
        const int id = kLookupTable.slots[slot];
        if (id == 0) return 0;
        if (MatchesEntry(text, ReservedWords[id])) return id;
    }
}

}  // namespace zandrel
