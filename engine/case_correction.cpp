// Letter case of words: reserved words in the chosen case, identifiers in the
// spelling of the identifier dictionary, numbers as written.
#include "engine/format_run.h"
#include "engine/pascal_numbers.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

// The reserved words as the upper-case and the title-case choice show them,
// made by the compiler, each in a row padded so that it is appended in one
// move.
using CasedWords = std::array<std::array<char, PaddedView::kReadable>, kReservedWordCount + 1>;
static_assert(kLongestReservedWord <= PaddedView::kReadable);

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

PaddedView ReservedWordInCase(const FormatRun& run, int id, const LineBuffer& written) {
    const auto index = static_cast<std::size_t>(id);
    const std::size_t size = ReservedWords[index].size();
    switch (run.Options.WordsCorrecting) {
    case CaseNone: return PaddedView(written);
    case CaseLower: return ReservedWordText(id);
    case CaseUpper: return PaddedView(UpperCaseWords[index], size);
    default: return PaddedView(TitleCaseWords[index], size);  // values above 3 act as 3
    }
}

const std::string* CorrectIdentifier(FormatRun& run) {
    const std::string_view word = run.State.CurrentWord.View();
    if (ReadsAsNumber(word) || !run.Options.CorrectIdentifiers) return nullptr;
    SpellingCache& recent = run.State.RecentSpellings;
    const std::uint64_t hash = FoldedHash(PaddedView(run.State.CurrentWord));
    std::string_view text;  // the spelling's text, as the cache holds it
    bool exact = false;     // the word is written as its spelling
    const std::string* spelling = recent.Find(run.State.CurrentWord, hash, text, exact);
    if (spelling == nullptr) {
        SpellingSource& dictionary = run.Lists.Dictionary;
        spelling = dictionary.Find(word, hash);
        if (spelling == nullptr) spelling = &dictionary.Add(std::string(word), hash);
        const PaddedView copy = recent.Remember(spelling, hash);
        text = copy.View();
        exact = folded::SamePadded(copy, run.State.CurrentWord);
    }
    if (!exact) run.State.CurrentWord.assign(text);
    return spelling;
}

}  // namespace zandrel
