// Token output and spacing: every blank inside an output line comes from the
// operator forms below or from the blank rules at words and brackets.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/format_run.h"
#include "engine/modern_layout.h"
#include "engine/pascal_numbers.h"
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

constexpr std::string_view UnaryMinusForm = " -";

// Most operators are one character: their forms are found by that character.
constexpr std::array<std::uint8_t, 256> SingleCharForms = [] {
    std::array<std::uint8_t, 256> forms{};
    for (std::size_t i = 0; i < OperatorForms.size(); ++i)
        if (OperatorForms[i].first.size() == 1)
            forms[static_cast<unsigned char>(OperatorForms[i].first[0])] = static_cast<std::uint8_t>(i + 1);
    return forms;
}();

// The form of op, or an empty view.
std::string_view FindOperatorForm(std::string_view op) {
    if (op.size() == 1) {
        const std::uint8_t entry = SingleCharForms[static_cast<unsigned char>(op[0])];
        return entry != 0 ? OperatorForms[entry - 1].second : std::string_view();
    }
    if (op.size() != 2) return {};  // no longer operator has a form
    // Compared character by character: the table is known to the compiler,
    // and a call to compare would cost more than the comparison.
    for (std::size_t i = 0; i < OperatorForms.size(); ++i) {
        const std::string_view form = OperatorForms[i].first;
        if (form.size() == 2 && form[0] == op[0] && form[1] == op[1]) return OperatorForms[i].second;
    }
    return {};
}

}  // namespace

void TrimCurrentWord(FormatRun& run) {
    RunState& state = run.State;
    // A word holds no blank or tab, but it may hold other blank characters.
    const std::string_view word = state.CurrentWord.View();
    if (!word.empty() && (IsBlank(word.front()) || IsBlank(word.back())))
        state.CurrentWord.assign(std::string(TrimBlanksView(word)));
}

int ReadWordDeclaration(FormatRun& run, int id) {
    RunState& state = run.State;
    // A directive word is a keyword only where it acts as one; elsewhere it
    // is the identifier it was classified as but for its id (no rule that
    // looks back on a line's keywords asks for it).
    if (IsDirectiveWord(id) && !state.Declarations.DirectiveIsKeyword(id)) {
        id = 0;
        state.LastId = 0;
    }
    // What follows the word on its line: ScanPos stands on the byte after it.
    const std::string_view line = state.ScanLine.View();
    const std::size_t next = std::min(state.ScanPos - 1, line.size());
    state.WordDeclared = state.Declarations.Word(state.CurrentWord.View(), id, line.substr(next));
    return id;
}

void EmitWord(FormatRun& run) {
    if (run.Options.Layout == TLayout::Modern) return EmitModernWord(run);
    RunState& state = run.State;
    TrimCurrentWord(run);
    const int wordId = ReadWordDeclaration(run, ClassifyToken(run, state.CurrentWord.View()));
    if (run.CollectingOnly) {
        if (wordId != 0 || state.CurrentWord.empty()) return;
        if (run.Lists.Declarations == nullptr) (void)CorrectIdentifier(run);
        else if (state.WordDeclared && state.Declarations.Declares() && !ReadsAsNumber(state.CurrentWord.View()))
            run.Lists.Declarations->Declared(state.CurrentWord.View(), state.LineIndex);
        return;
    }
    if (wordId != 0) {
        DispatchKeyword(run, wordId);  // a keyword leaves CurrentWord as it is
        if (OutLineEndsWith(run, ')') || OutLineEndsWith(run, ']')) AppendOut(run, ' ');
        AppendOut(run, ReservedWordInCase(run, wordId, state.CurrentWord.View()));
        return;
    }
    if (state.CurrentWord.empty()) return;
    (void)CorrectIdentifier(run);
    state.WordCaseForced = false;
    DispatchIdentifier(run);
    AppendOut(run, state.CurrentWord.View());
}

// An operator token holds operator characters only: no blanks, and nothing
// that has a letter case.
void EmitOperator(FormatRun& run) {
    if (run.Options.Layout == TLayout::Modern) return EmitModernOperator(run);
    const std::string_view op = run.State.Token.View();
    const int id = ClassifyToken(run, op);  // the scanner asks which token came last
    for (const char c : op) run.State.Declarations.Symbol(c);
    if (run.CollectingOnly) return;
    DispatchKeyword(run, id);
    std::string_view form = FindOperatorForm(op);
    if (form.empty()) {
        AppendOut(run, op);
        return;
    }
    if (op.size() == 1 && op[0] == '-' && run.State.PrevTokenLeadsUnary) form = UnaryMinusForm;
    // A form's leading blank stands for the one the line ends with.
    if (OutLineEndsWith(run, ' ') && form[0] == ' ') run.State.OutLine.resize(run.State.OutLine.size() - 1);
    AppendOut(run, form);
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
