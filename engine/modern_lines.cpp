// The modern layout's line assembly: each finished line gets the
// indentation its first token was laid out at. A comment line waits for the
// code line after it and goes to its level; the other lines of a comment
// keep their place relative to its first line; a directive on a line of its
// own, a comment starting in column 0 and assembler text stay where they
// were written.
#include <algorithm>

#include "engine/format_run.h"
#include "engine/line_assembly.h"
#include "engine/modern_layout.h"

namespace zandrel {
namespace {

// Columns of a line's leading blanks, a tab reaching the next multiple of 8.
std::int32_t SourceIndentOf(std::string_view raw) {
    std::int32_t column = 0;
    for (const char c : raw) {
        if (c == ' ') ++column;
        else if (c == '\t') column = (column / 8 + 1) * 8;
        else break;
    }
    return column;
}

std::size_t ClampedIndent(std::int64_t indent) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(indent, 0, kMaxIndentation));
}

// The line's text cut to the profile's length, without its end blanks.
std::string_view LineText(const RunState& state, std::size_t indentWidth) {
    return WithoutTrailingBlanks(CutAfterIndent(state.OutLine.View(), indentWidth));
}

void Emit(FormatRun& run, std::int32_t sourceLine, std::size_t indent, std::string_view text) {
    EmitLineFrom(run, sourceLine, text.empty() ? 0 : indent, text);
}

// The held lines, now that the code line after them goes to level.
void ReleaseHeld(FormatRun& run, std::int32_t level) {
    ModernState& m = run.State.Modern;
    for (const ModernPendingLine& held : m.Pending) {
        std::int64_t indent = 0;
        switch (held.How) {
        case ModernPendingLine::Empty: break;
        case ModernPendingLine::Fixed: indent = held.Indent; break;
        case ModernPendingLine::FollowsCode: indent = level; break;
        case ModernPendingLine::FollowsHead: {
            const ModernPendingLine& head = m.Pending[static_cast<std::size_t>(held.Head)];
            indent = held.SourceIndent + level - head.SourceIndent;
            break;
        }
        }
        const std::size_t width = ClampedIndent(indent);
        // The 16-bit build's lines are cut where the indentation makes them too long, as code lines are.
        Emit(run, held.SourceLine, width, CutAfterIndent(held.Text, width));
    }
    m.Pending.clear();
    m.CommentHead = -1;
}

void Hold(FormatRun& run, ModernPendingLine::Kind how, std::int32_t indent, std::string_view text) {
    ModernState& m = run.State.Modern;
    ModernPendingLine held;
    held.How = how;
    held.Indent = indent;
    held.SourceIndent = std::max(m.Line.SourceIndent, 0);
    held.SourceLine = run.State.LineIndex;
    held.Head = m.CommentHead;
    held.Text.assign(text);
    m.Pending.push_back(std::move(held));
}

// Where a comment line goes when the code line after it is laid out.
std::int32_t LevelForHeldComments(const ModernLine& line) { return line.Closer ? line.Inner : line.Indent; }

}  // namespace

void StartModernLine(FormatRun& run, bool newSourceLine) {
    RunState& state = run.State;
    ModernLine& line = state.Modern.Line;
    line = ModernLine{};
    line.StartedInComment = state.ScanState == TScanState::InComment;
    line.StartedInAsm = state.Modern.S.InAsm;
    state.InAsmStatement = state.Modern.S.InAsm;
    line.SourceIndent = newSourceLine ? SourceIndentOf(state.RawLine) : -1;
}

void FinishModernLine(FormatRun& run, std::size_t lineStart) {
    RunState& state = run.State;
    ModernState& m = state.Modern;
    const ModernLine& line = m.Line;
    ++m.LinesFinished;
    // A run that only collects identifiers reads the structure but outputs nothing.
    if (run.CollectingOnly) return state.OutLine.clear();
    const bool commentGoesOn = state.ScanState == TScanState::InComment && !state.LineCommentOpen;
    const std::int32_t source = std::max(line.SourceIndent, 0);

    if (line.AsmText || (line.StartedInAsm && !line.AsmEnd)) {
        // Assembler as written, indentation and all.
        state.OutLine.assign(WithoutTrailingBlanks(PassThroughText(state, lineStart)));
        if (!m.Pending.empty()) Hold(run, ModernPendingLine::Fixed, 0, state.OutLine.View());
        else Emit(run, state.LineIndex, 0, state.OutLine.View());
        state.OutLine.clear();
        return;
    }

    if (!state.LineOpensInLiteral && (line.StartedInComment || !line.Started)) {
        // A line of comments or directives, or an empty one; one that a
        // literal over lines goes on from ends in the literal's text.
        const std::string_view text = state.InLiteral ? state.OutLine.View() : LineText(state, 0);
        ModernPendingLine::Kind how = ModernPendingLine::Fixed;
        std::int32_t indent = source;
        if (text.empty()) {
            how = ModernPendingLine::Empty;
        } else if (line.StartedInComment) {
            if (m.CommentHead >= 0) how = ModernPendingLine::FollowsHead;
            else indent = source + m.CommentShift;
        } else if (!line.DirectiveFirst && source != 0) {
            how = ModernPendingLine::FollowsCode;
        }
        if (how == ModernPendingLine::FollowsCode || how == ModernPendingLine::FollowsHead || !m.Pending.empty()) {
            const bool head = how == ModernPendingLine::FollowsCode;
            Hold(run, how, indent, text);
            if (head) m.CommentHead = static_cast<std::int32_t>(m.Pending.size()) - 1;
        } else {
            Emit(run, state.LineIndex, ClampedIndent(indent), text);
        }
        if (!commentGoesOn) {
            m.CommentHead = -1;
        } else if (!line.StartedInComment && how != ModernPendingLine::FollowsCode) {
            // A comment opened on a line that stays where it was written.
            m.CommentHead = -1;
            m.CommentShift = indent - source;
        }
        state.OutLine.clear();
        // The lines of a literal over lines that opens here are output as
        // written at once: nothing may wait before them.
        if (state.InLiteral) ReleaseHeld(run, ModernStatementLevel(run));
        return;
    }

    // A code line; one a literal over lines ends on starts with its last
    // line as written.
    const bool asWritten = state.LineOpensInLiteral;
    state.LineOpensInLiteral = false;
    const std::size_t indentWidth = asWritten ? 0 : ClampedIndent(line.Indent);
    ReleaseHeld(run, LevelForHeldComments(line));
    // A line that a literal goes on from ends in the literal's text; the
    // line that ends the program, in what follows it as written.
    const std::string_view text = state.InLiteral || state.AfterProgram ? state.OutLine.View()
                                                                         : LineText(state, indentWidth);
    Emit(run, state.LineIndex, indentWidth, text);
    state.OutLine.clear();
    if (commentGoesOn) {
        m.CommentHead = -1;
        m.CommentShift = static_cast<std::int32_t>(indentWidth) - source;
    }
}

void FinishModernRun(FormatRun& run) { ReleaseHeld(run, ModernStatementLevel(run)); }

}  // namespace zandrel
