// Token output and spacing: every blank inside an output line comes from the
// operator forms below or from the blank rules at words and brackets.
#include <array>
#include <utility>

#include "engine/format_run.h"
#include "engine/reserved_words.h"
#include "textview/blanks.h"

namespace zandrel {
namespace {

// Looked up by exact match of the whole (upper-cased) operator token.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> OperatorForms = {{
    {":=", " := "}, {">=", " >= "}, {"<=", " <= "}, {"=", " = "}, {"<>", " <> "},
    {"<", " < "},   {">", " > "},   {"+", " + "},   {"-", " - "}, {"/", " / "},
    {"*", " * "},   {":", ": "},    {",", ", "},    {";", "; "},  {"@", " @"},
}};

std::string_view FindOperatorForm(std::string_view op) {
    for (const auto& [token, form] : OperatorForms)
        if (token == op) return form;
    return {};
}

// A minus after these tokens is a unary minus and keeps its operand attached.
bool PrecedesUnaryMinus(std::string_view previous) {
    return previous == ":=" || previous == "=" || previous == "<>" || previous == ">=" || previous == "<=" ||
           previous == "," || EqualsIgnoreCase(previous, "DEFAULT");
}

}  // namespace

void EmitWord(FormatRun& run, std::string_view word) {
    RunState& state = run.State;
    state.CurrentWord.assign(TrimBlanksView(word));
    const int wordId = ClassifyToken(run, state.CurrentWord);
    if (wordId != 0) {
        const std::string result = ReservedWordInCase(run, wordId, state.CurrentWord);
        DispatchKeyword(run, wordId);
        if (OutLineEndsWith(run, ')') || OutLineEndsWith(run, ']')) AppendOut(run, ' ');
        AppendOut(run, result);
        return;
    }
    if (state.CurrentWord.empty()) return;
    const std::string* spelling = CorrectIdentifier(run);
    state.WordCaseForced = false;
    DispatchIdentifier(run);
    // Noted only where the word shows its dictionary spelling (class words
    // may have been put in lower case since).
    if (spelling != nullptr && run.Lists.SpellingUses != nullptr && !state.WordCaseForced)
        state.LineSpellings.emplace_back(state.OutLine.size(), spelling);
    AppendOut(run, state.CurrentWord);
}

void EmitOperator(FormatRun& run, std::string_view op) {
    const std::string upper = AsciiUpperCase(TrimBlanksView(op));
    DispatchKeyword(run, ClassifyToken(run, upper));
    std::string_view form = FindOperatorForm(upper);
    if (form.empty()) {
        AppendOut(run, op);
        return;
    }
    if (form == " - " && PrecedesUnaryMinus(run.State.PrevToken)) form = " -";
    if (OutLineEndsWith(run, ' ') && form.front() == ' ') form.remove_prefix(1);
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
