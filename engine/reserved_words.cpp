#include "engine/reserved_words.h"

#include "engine/folded_text.h"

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

// A token's first two and last letters and its length tell the words apart:
// the key of each word is its own.
constexpr std::uint32_t KeyOf(char first, char second, char last, std::size_t size) {
    auto folded = [](char c) { return static_cast<std::uint32_t>(static_cast<unsigned char>(c | 0x20)); };
    return static_cast<std::uint32_t>(size) | folded(first) << 8 | folded(last) << 16 | folded(second) << 24;
}

constexpr std::size_t SlotOf(std::uint32_t key, std::uint32_t multiplier) { return (key * multiplier) >> 24; }

// One slot for each letter word, none shared, found by the compiler: a
// token is compared with the one word its slot names, or with the empty
// entry 0, which matches no token.
struct LookupTable {
    std::array<std::uint8_t, kBuckets> ids{};
    // Known to give each word its own slot; the search goes on from it
    // should the words change.
    std::uint32_t multiplier = 2654447013u;

    constexpr LookupTable() {
        while (!TryMultiplier()) multiplier += 2;
    }
    constexpr bool TryMultiplier() {
        ids = {};
        for (int i = kSeparatorCount + 1; i <= kReservedWordCount; ++i) {
            const std::string_view word = ReservedWords[i];
            std::uint8_t& id = ids[SlotOf(KeyOf(word[0], word[1], word.back(), word.size()), multiplier)];
            if (id != 0) return false;
            id = static_cast<std::uint8_t>(i);
        }
        return true;
    }
};

constexpr LookupTable kLookupTable;

// For each length, the first letters (bits 0 to 31) and the last letters
// (bits 32 to 63) of the words of that length, each by its five low bits,
// which are the same for both cases of a letter. Nine names in ten match no
// word of their length in one of the two: they are turned away at once.
constexpr std::array<std::uint64_t, kLongestReservedWord + 1> kEndLetters = [] {
    std::array<std::uint64_t, kLongestReservedWord + 1> letters{};
    for (int i = kSeparatorCount + 1; i <= kReservedWordCount; ++i) {
        const std::string_view word = ReservedWords[i];
        letters[word.size()] |= std::uint64_t{1} << (word.front() & 31) | std::uint64_t{1} << (32 + (word.back() & 31));
    }
    return letters;
}();

bool EndsMatchSomeWord(const char* bytes, std::size_t size) {
    const std::uint64_t letters = kEndLetters[size];
    return (letters >> (bytes[0] & 31) & letters >> (32 + (bytes[size - 1] & 31)) & 1) != 0;
}

// The ids of the separators by their character.
constexpr std::array<std::uint8_t, 256> SeparatorIds = [] {
    std::array<std::uint8_t, 256> ids{};
    for (int i = 1; i <= kSeparatorCount; ++i)
        ids[static_cast<unsigned char>(ReservedWords[i][0])] = static_cast<std::uint8_t>(i);
    return ids;
}();

}  // namespace

// The token, folded to lower case, is compared with the word of its slot
// in two reads a side, within both: no loop over their bytes.
int LookupReservedWord(std::string_view text) {
    const std::size_t size = text.size();
    if (size == 1) return SeparatorIds[static_cast<unsigned char>(text.front())];
    if (size < 2 || size > kLongestReservedWord) return 0;
    using namespace folded;
    const char* bytes = text.data();
    if (!EndsMatchSomeWord(bytes, size)) return 0;
    const int id = kLookupTable.ids[SlotOf(KeyOf(bytes[0], bytes[1], bytes[size - 1], size), kLookupTable.multiplier)];
    const std::string_view word = ReservedWords[static_cast<std::size_t>(id)];
    if (word.size() != size) return 0;
    const TwoParts token = ReadUpTo16(bytes, size);
    const TwoParts entry = ReadUpTo16(word.data(), size);
    // Only the bytes read are folded: four of each read below eight bytes,
    // and the three of the one read below four.
    const std::uint64_t fold = size >= 8 ? kFoldToLower : size >= 4 ? 0x20202020u : 0x202020u;
    const std::uint64_t foldLast = size >= 4 ? fold : 0;
    return (((token.First | fold) ^ entry.First) | ((token.Last | foldLast) ^ entry.Last)) == 0 ? id : 0;
}

}  // namespace zandrel
