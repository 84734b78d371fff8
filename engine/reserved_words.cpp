#include "engine/reserved_words.h"

#include "platform/ascii_case.h"

namespace zandrel {

const std::array<std::string_view, kReservedWordCount + 1> ReservedWords = {
    "",          ",",         ":",           ";",           "=",         "and",
    "as",        "asm",       "array",       "begin",       "case",      "class",
    "const",     "constructor", "destructor", "div",        "do",        "downto",
    "else",      "end",       "except",      "exports",     "external",  "file",
    "finally",   "for",       "forward",     "function",    "goto",      "if",
    "implementation", "in",   "inherited",   "inline",      "initialization", "interface",
    "is",        "label",     "library",     "mod",         "nil",       "not",
    "object",    "of",        "or",          "packed",      "private",   "procedure",
    "program",   "property",  "protected",   "public",      "published", "raise",
    "record",    "repeat",    "set",         "shl",         "shr",       "string",
    "then",      "to",        "try",         "type",        "unit",      "until",
    "uses",      "var",       "while",       "with",        "xor",
};

const std::array<std::uint8_t, 15> HyphenationCandidates = {35, 30, 63, 12, 67, 9, 19, 55, 62, 20, 24, 60, 18, 16, 3};

namespace {

constexpr std::size_t kLongestWord = 14;  // "implementation", "initialization"
constexpr std::size_t kBuckets = 256;

std::uint32_t HashLower(std::string_view lower) {
    std::uint32_t hash = 2166136261u;
    for (char c : lower) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Open addressing over a power-of-two table, built once: a token costs one
// hash and usually one comparison.
struct LookupTable {
    std::array<std::uint8_t, kBuckets> slots{};
    LookupTable() {
        for (int i = 1; i <= kReservedWordCount; ++i) {
            std::size_t slot = HashLower(ReservedWords[i]) & (kBuckets - 1);
            while (slots[slot] != 0) slot = (slot + 1) & (kBuckets - 1);
            slots[slot] = static_cast<std::uint8_t>(i);
        }
    }
};

}  // namespace

int LookupReservedWord(std::string_view text) {
    static const LookupTable table;
    if (text.empty() || text.size() > kLongestWord) return 0;
    char buffer[kLongestWord];
    for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = AsciiLower(text[i]);
    const std::string_view lower(buffer, text.size());
    for (std::size_t slot = HashLower(lower) & (kBuckets - 1);; slot = (slot + 1) & (kBuckets - 1)) {
        const int id = table.slots[slot];
        if (id == 0) return 0;
        if (ReservedWords[id] == lower) return id;
    }
}

}  // namespace zandrel
