// Letter case of words: reserved words in the chosen case, identifiers in the
// spelling of the identifier dictionary, numbers as written.
#include "engine/format_run.h"
#include "engine/pascal_numbers.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

// The reserved words as the upper-case and the title-case choice show them,
// made by the compiler.
using CasedWords = std::array<std::array<char, kLongestReservedWord>, kReservedWordCount + 1>;

constexpr CasedWords CasedForms(bool titleCase) {
    CasedWords words{};
    for (std::size_t id = 0; id < ReservedWords.size(); ++id) {
        for (std::size_t i = 0; i < ReservedWords[id].size(); ++i) {
            const char c = ReservedWords[id][i];
            words[id][i] = (!titleCase || i == 0) ? AsciiUpper(c) : c;
        }
    }
    return words;
}

constexpr CasedWords UpperCaseWords = CasedForms(false);
constexpr CasedWords TitleCaseWords = CasedForms(true);

}  // namespace

std::string_view ReservedWordInCase(const FormatRun& run, int id, std::string_view written) {
    const auto index = static_cast<std::size_t>(id);
    const std::size_t size = ReservedWords[index].size();
    switch (run.Options.WordsCorrecting) {
    case CaseNone: return written;
    case CaseLower: return ReservedWords[index];
    case CaseUpper: return std::string_view(UpperCaseWords[index].data(), size);
    default: return std::string_view(TitleCaseWords[index].data(), size);  // values above 3 act as 3
    }
}

const std::string* CorrectIdentifier(FormatRun& run) {
    run.State.DeclaredSpelling = {};
    const std::string_view word = run.State.CurrentWord.View();
    if (ReadsAsNumber(word) || !run.Options.CorrectIdentifiers) return nullptr;
    SpellingCache& recent = run.State.RecentSpellings;
    const std::uint64_t hash = FoldedHash(word);
    const std::string* spelling = nullptr;
    std::string_view text;  // the spelling's text, as the cache holds it
    bool exact = false;     // the word is written as its spelling
    if (!recent.Find(word, hash, spelling, text, exact)) {
        SpellingSource& dictionary = run.Lists.Dictionary;
        spelling = dictionary.Find(word, hash);
        if (spelling == nullptr && dictionary.PicksUp()) spelling = &dictionary.Add(std::string(word), hash);
        text = recent.Remember(spelling, word, hash);
        exact = folded::SameBytes(text.data(), word.data(), word.size());
    }
    // A word with no spelling to take keeps the one it is written with.
    if (spelling == nullptr) return nullptr;
    // A name at its declaration is picked up, but keeps its spelling.
    if (run.State.WordDeclared) {
        run.State.DeclaredSpelling = text;
        return nullptr;
    }
    if (!exact) run.State.CurrentWord.assign(text);
    return spelling;
}

}  // namespace zandrel
