// Token output and spacing: every blank inside an output line comes from the
// operator forms below or from the blank rules at words and brackets.
#include <array>
#include <string>
#include <utility>

#include "engine/format_run.h"
#include "engine/reserved_words.h"
#include "textview/blanks.h"

namespace zandrel {
namespace {

// Looked up by exact match of the whole operator token.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> OperatorForms = {{
    {":=", " := "}, {">=", " >= "}, {"<=", " <= "}, {"=", " = "}, {"<>", " <> "},
    {"<", " < "},   {">", " > "},   {"+", " + "},   {"-", " - "}, {"/", " / "},
    {"*", " * "},   {":", ": "},    {",", ", "},    {";", "; "},  {"@", " @"},
}};

// A form in a row of its own, padded so that it is appended in one move.
struct PaddedForm {
    std::array<char, PaddedView::kReadable> text{};
    std::size_t size = 0;
    constexpr PaddedForm() = default;
    constexpr explicit PaddedForm(std::string_view form) : size(form.size()) {
        for (std::size_t i = 0; i < form.size(); ++i) text[i] = form[i];
    }
    PaddedView View() const { return PaddedView(text, size); }
};

constexpr std::array<PaddedForm, OperatorForms.size()> PaddedForms = [] {
    std::array<PaddedForm, OperatorForms.size()> forms{};
    for (std::size_t i = 0; i < OperatorForms.size(); ++i) forms[i] = PaddedForm(OperatorForms[i].second);
    return forms;
}();

constexpr PaddedForm UnaryMinusForm(" -");

// Most operators are one character: their forms are found by that character.
constexpr std::array<std::uint8_t, 256> SingleCharForms = [] {
    std::array<std::uint8_t, 256> forms{};
    for (std::size_t i = 0; i < OperatorForms.size(); ++i)
        if (OperatorForms[i].first.size() == 1)
            forms[static_cast<unsigned char>(OperatorForms[i].first[0])] = static_cast<std::uint8_t>(i + 1);
    return forms;
}();

// The form of op, or nullptr.
const PaddedForm* FindOperatorForm(std::string_view op) {
    if (op.size() == 1) {
        const std::uint8_t entry = SingleCharForms[static_cast<unsigned char>(op[0])];
        return entry != 0 ? &PaddedForms[entry - 1] : nullptr;
    }
    if (op.size() != 2) return nullptr;  // no longer operator has a form
    // Compared character by character: the table is known to the compiler,
    // and a call to compare would cost more than the comparison.
    for (std::size_t i = 0; i < OperatorForms.size(); ++i) {
        const std::string_view form = OperatorForms[i].first;
        if (form.size() == 2 && form[0] == op[0] && form[1] == op[1]) return &PaddedForms[i];
    }
    return nullptr;
}

}  // namespace

void EmitWord(FormatRun& run) {
    RunState& state = run.State;
    // A word holds no blank or tab, but it may hold other blank characters.
    const std::string_view word = state.CurrentWord.View();
    if (!word.empty() && (IsBlank(word.front()) || IsBlank(word.back())))
        state.CurrentWord.assign(std::string(TrimBlanksView(word)));
    const int wordId = ClassifyToken(run, state.CurrentWord);
    if (wordId != 0) {
        DispatchKeyword(run, wordId);  // a keyword leaves CurrentWord as it is
        if (OutLineEndsWith(run, ')') || OutLineEndsWith(run, ']')) AppendOut(run, ' ');
        AppendOut(run, ReservedWordInCase(run, wordId, state.CurrentWord));
        return;
    }
    if (state.CurrentWord.empty()) return;
    const std::string* spelling = CorrectIdentifier(run);
    state.WordCaseForced = false;
    DispatchIdentifier(run);
    // Noted only where the word shows its dictionary spelling (class words
    // may have been put in lower case since).
    if (spelling != nullptr && run.Lists.SpellingUses != nullptr && !state.WordCaseForced &&
        run.Lists.Dictionary.MayBeRespelled(spelling))
        state.LineSpellings.emplace_back(state.OutLine.size(), spelling);
    AppendOut(run, PaddedView(state.CurrentWord));
}

// An operator token holds operator characters only: no blanks, and nothing
// that has a letter case.
void EmitOperator(FormatRun& run) {
    const std::string_view op = run.State.Token.View();
    DispatchKeyword(run, ClassifyToken(run, run.State.Token));
    const PaddedForm* form = FindOperatorForm(op);
    if (form == nullptr) {
        AppendOut(run, PaddedView(run.State.Token));
        return;
    }
    if (op.size() == 1 && op[0] == '-' && run.State.PrevTokenLeadsUnary) form = &UnaryMinusForm;
    // A form's leading blank stands for the one the line ends with.
    if (OutLineEndsWith(run, ' ') && form->text[0] == ' ') run.State.OutLine.resize(run.State.OutLine.size() - 1);
    AppendOut(run, form->View());
}

// The blanks before "(" and "[" met between tokens or right after a word.
void ApplyBracketBlankRules(FormatRun& run, char bracket) {
    const RunState& state = run.State;
    if (bracket == '(') {
        const int last = state.LastId;
        if (!state.OutLine.empty() && last != 0 && last != id::Comma && last != id::Equals && last != id::Class &&
            last != id::Procedure)
            AppendOut(run, ' ');
    } else if (bracket == '[') {
        if (state.LastId == id::In) AppendOut(run, ' ');
    }
}

}  // namespace zandrel
