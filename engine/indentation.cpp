// Line indentation: the statement, block and continuation terms of each
// output line, and the rule that moves comment lines one step left.
#include "engine/format_run.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

bool Holds(const RunState& state, int keyword) { return state.LineIds.Holds(keyword); }

bool IsBlockOpener(int keyword) { return keyword == id::Begin || keyword == id::Repeat || keyword == id::Try; }

void ApplyEndLineRule(FormatRun& run) {
    RunState& state = run.State;
    const std::int32_t step = run.Options.Step;
    if (!Holds(state, id::End) && !Holds(state, id::Until)) return;
    const auto size = static_cast<std::int32_t>(state.StatementStack.size());
    if (size < state.PrevStatementCount) {
        if (!Holds(state, id::Begin) && !Holds(state, id::Try) && !Holds(state, id::Repeat) && !Holds(state, id::Case))
            state.StatementIndent -= step;
    } else if (state.LineKeywords.Count >= 3 &&
               (state.LineKeywords.First == id::End || state.LineKeywords.First == id::Until)) {
        state.StatementIndent -= step;
    }
}

}  // namespace

void ComputeStatementIndent(FormatRun& run) {
    RunState& state = run.State;
    const std::int32_t step = run.Options.Step;
    state.StatementIndent = state.NextStatementIndent;
    state.NextStatementIndent = 0;

    if (Holds(state, id::Else) && !Holds(state, id::Then) && !Holds(state, id::End)) state.StatementIndent -= step;
    if (!state.LineKeywords.empty() && IsBlockOpener(state.LineKeywords.First) && !state.PrevLineKeywords.empty() &&
        TStatementStack::IsNesting(state.PrevLineKeywords.Last))
        state.StatementIndent -= step;
    if (Holds(state, id::Then) || Holds(state, id::Do)) state.ContinuationIndent = 0;

    const auto& stack = state.StatementStack;
    if (!stack.empty() && TStatementStack::IsNesting(stack.back())) state.NextStatementIndent += step;
    ApplyEndLineRule(run);
    // Nested "then", "else" and "do" add up, and every ":", "begin", "case",
    // "repeat" and "try" open indents once.
    state.NextStatementIndent += step * (stack.NestedPairs() + stack.IndentingEntries());
}

std::int32_t BlockIndentation(const FormatRun& run) {
    return run.Options.Step * run.State.BlockStack.DeclarationBlocks();
}

// "{" and Step - 1 blanks at the start: the comment's text lines up with the
// lines around it.
void ApplyCommentAlignment(FormatRun& run) {
    RunState& state = run.State;
    const std::int32_t step = run.Options.Step;
    if (step <= 0) return;
    const LineBuffer& line = state.OutLine;
    const auto width = static_cast<std::size_t>(step);
    auto bracePlusBlanks = [&line](std::size_t length) {
        if (line.size() < length || line[0] != '{') return false;
        for (std::size_t i = 1; i < length; ++i)
            if (line[i] != ' ') return false;
        return true;
    };
    if (bracePlusBlanks(width) && !bracePlusBlanks(width + 1)) state.LineIndent -= step;
}

void ComputeContinuationIndent(FormatRun& run) {
    RunState& state = run.State;
    const std::int32_t step = run.Options.Step;
    state.ContinuationIndent = 0;
    if (state.BracketDepth > 0) {
        const bool inHeading = !state.BlockStack.empty() && state.BlockStack.back() == TBlockKind::RoutineBlock;
        if (!inHeading || state.ConditionOpen) state.ContinuationIndent = step;
    } else if (state.ConditionOpen) {
        state.ContinuationIndent = step;
    }
}

}  // namespace zandrel
