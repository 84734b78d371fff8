// The run of one document: the line loop that drives the scanner, and the
// assembly of each finished output line.
#include <algorithm>

#include "engine/format_run.h"
#include "engine/line_assembly.h"
#include "engine/modern_layout.h"
#include "textview/blanks.h"
#include "textview/text_encoding.h"

namespace zandrel {
namespace {

class BusyCursor {
public:
    explicit BusyCursor(RunHost* host) : host_(host) {
        if (host_) host_->SetBusyCursor(true);
    }
    ~BusyCursor() {
        if (host_) host_->SetBusyCursor(false);
    }

private:
    RunHost* host_;
};

void ReportProgress(RunHost* host, int percent) {
    if (host) host->ReportProgress(percent);
}

// The share of the input done before line index; worked out only for a host
// that shows it (a division per line is no small part of a line's work).
void ReportLineProgress(RunHost* host, std::int32_t index, const LineSource& input) {
    if (host) host->ReportProgress(static_cast<int>(std::int64_t{index} * 100 / (input.Count() + 1)));
}

void FinishLine(FormatRun& run, std::size_t lineStart) {
    if (run.Options.Layout == TLayout::Modern) return FinishModernLine(run, lineStart);
    RunState& state = run.State;
    if (run.CollectingOnly) return state.OutLine.clear();
    ComputeStatementIndent(run);
    state.PrevStatementCount = static_cast<std::int32_t>(state.StatementStack.size());
    const std::int32_t blockIndent = BlockIndentation(run);
    ApplyCommentAlignment(run);

    std::size_t indentWidth = 0;
    std::string_view text;
    if (state.LineOpensInLiteral) {
        // The literal's last line as written, then the code after it.
        state.LineOpensInLiteral = false;
        text = WithoutTrailingBlanks(state.OutLine.View());
    } else if (PassingThrough(state)) {
        // The line as written takes the place of what the scan built, so
        // that every output line is added from the line buffer.
        state.OutLine.assign(WithoutTrailingBlanks(PassThroughText(state, lineStart)));
        text = state.OutLine.View();
    } else {
        std::int64_t indent = std::int64_t{state.LineIndent} + state.ContinuationIndent + state.StatementIndent +
                              blockIndent;
        indent = std::clamp<std::int64_t>(indent, 0, kMaxIndentation);
        indentWidth = static_cast<std::size_t>(indent);
        // Cut to the profile's length first, then without its blanks at the
        // end; indentation with nothing after it leaves an empty line.
        text = CutAfterIndent(state.OutLine.View(), indentWidth);
        // A line that a literal goes on from ends in the literal's text; the
        // line that ends the program, in what follows it as written.
        if (!state.InLiteral && !state.AfterProgram) text = WithoutTrailingBlanks(text);
    }
    EmitLine(run, text.empty() ? 0 : indentWidth, text);
    state.OutLine.clear();
    ComputeContinuationIndent(run);
}

// The last line of a literal over lines: what it holds of the literal is
// output as written, and the scan goes on after it.
void ResumeAfterLiteral(RunState& state) {
    state.InLiteral = false;
    state.LineOpensInLiteral = true;
    const std::size_t end = state.LiteralClose.End;
    state.OutLine.assign(state.RawLine.substr(0, end));
    // ScanLine is RawLine without its leading blanks, which the literal holds.
    state.ScanPos = end - LeadingBlanks(state.RawLine) + 1;
    state.ScanState = TScanState::InWord;
}

// One pass of the line loop: produces one output line.
void ProduceOutputLine(FormatRun& run, const LineSource& input) {
    RunState& state = run.State;
    if ((state.InLiteral && state.LineIndex < state.LiteralClose.Line) || state.AfterProgram) {
        EmitLineAsWritten(run, input.ViewLine(state.LineIndex, state.LineScratch));
        ++state.LineIndex;
        return;
    }
    if (state.IndentBase < 0) state.IndentBase = 0;
    state.LineIndent = state.IndentBase;
    state.LineIds.Clear();
    state.PrevLineKeywords = state.LineKeywords;
    state.LineKeywords = {};
    if (state.LineCommentOpen) {
        state.LineCommentOpen = false;
        state.ScanState = state.SavedScanState;
    }
    if (!state.BreakPending) {
        state.RawLine = input.ViewLine(state.LineIndex, state.LineScratch);
        LoadScanLine(state, TrimBlanksView(state.RawLine));
        state.Token.clear();
    }
    state.OutLine.clear();
    if (state.ScanState != TScanState::InComment && !state.BreakPending) state.ScanState = TScanState::BetweenTokens;
    if (run.Options.Layout == TLayout::Modern) StartModernLine(run, !state.BreakPending);
    state.BreakPending = false;
    state.BreakAfterEnd = false;

    const std::size_t lineStart = state.ScanPos - state.Token.size();  // a word carried over from a break starts here
    if (state.InLiteral) ResumeAfterLiteral(state);
    ScanToLineEnd(run);
    if (state.BreakPending) DecideBreak(run);
    else state.ScanPos = 1;

    FinishLine(run, lineStart);
    if (!state.BreakPending) ++state.LineIndex;
}

// The input with the UTF-8 byte order mark its first line starts with
// taken off: the mark is no part of any token, and goes in front of the
// first output line as it was.
class WithoutByteOrderMark final : public LineSource {
public:
    explicit WithoutByteOrderMark(const LineSource& input) : input_(input) {}
    std::int32_t Count() const override { return input_.Count(); }
    std::string GetLine(std::int32_t index) const override {
        std::string scratch;
        return std::string(ViewLine(index, scratch));
    }
    std::string_view ViewLine(std::int32_t index, std::string& scratch) const override {
        const std::string_view line = input_.ViewLine(index, scratch);
        return index == 0 ? line.substr(kUtf8ByteOrderMark.size()) : line;
    }

private:
    const LineSource& input_;
};

bool StartsWithByteOrderMark(const LineSource& input) {
    std::string scratch;
    return input.Count() > 0 && input.ViewLine(0, scratch).starts_with(kUtf8ByteOrderMark);
}

void RunLines(const LineSource& input, EngineLists lists, const TFormatOptions& options, RunHost* host,
              bool byteOrderMark, bool collectingOnly = false) {
    FormatRun run(options, lists, input);
    run.CollectingOnly = collectingOnly;
    run.State.ByteOrderMarkPending = byteOrderMark;
    // About one name in three lines is new to a run; in a long file names
    // repeat far more, and the cache grows if it must. A run that collects
    // declarations looks nothing up.
    if (lists.Declarations == nullptr)
        run.State.RecentSpellings.Reserve(std::min<std::size_t>(static_cast<std::size_t>(input.Count()) / 3, 1 << 14));
    lists.RunWarnings.Clear();
    lists.OutputLines.Clear();
    {
        BusyCursor busy(host);
        const std::int32_t lineCount = input.Count();  // the input does not change during the run
        while (run.State.LineIndex < lineCount) {
            ReportLineProgress(host, run.State.LineIndex, input);
            ProduceOutputLine(run, input);
        }
        if (run.Options.Layout == TLayout::Modern) FinishModernRun(run);
    }
    ReportProgress(host, 100);
    ReportProgress(host, 0);
}

// Breaks after keywords cut lines only between tokens: without them the
// same words are read.
void CollectingRun(const LineSource& input, SpellingSource& spellings, TFormatOptions options,
                   DeclarationSink* declarations) {
    options.Hyphenation = false;
    TStringList output, warnings;
    UsedUnitList units;
    EngineLists lists{output, spellings, units, warnings};
    lists.Declarations = declarations;
    if (StartsWithByteOrderMark(input)) RunLines(WithoutByteOrderMark(input), lists, options, nullptr, true, true);
    else RunLines(input, lists, options, nullptr, false, true);
}

}  // namespace

void NormalizeSource(const LineSource& input, EngineLists lists, const TFormatOptions& options, RunHost* host) {
    if (StartsWithByteOrderMark(input)) RunLines(WithoutByteOrderMark(input), lists, options, host, true);
    else RunLines(input, lists, options, host, false);
}

void CollectIdentifiers(const LineSource& input, SpellingSource& spellings, const TFormatOptions& options) {
    if (options.CorrectIdentifiers) CollectingRun(input, spellings, options, nullptr);
}

// Both layouts feed the declaration reader the same tokens; the classic
// one's collecting run does little else with them.
void CollectDeclarations(const LineSource& input, const TFormatOptions& options, DeclarationSink& sink) {
    TFormatOptions collecting = options;
    collecting.Layout = TLayout::Classic;
    IdentifierDictionary unused;
    CollectingRun(input, unused, collecting, &sink);
}

}  // namespace zandrel
