// The modern layout's stack of open constructs, and the layout of each line
// at its first token: a line that starts a statement, declaration or member
// goes to the level of the construct around it, one that closes a construct
// to that construct's column, and one that continues a statement keeps its
// place relative to the statement's first line.
#include <algorithm>

#include "engine/modern_reader.h"
#include "engine/reserved_words.h"

namespace zandrel::modern {

namespace {

ModernFrame MakeFrame(const FormatRun& run, Kind kind, std::int32_t level, std::uint8_t framePart = 0) {
    ModernFrame frame;
    frame.Kind = kind;
    frame.Part = framePart;
    frame.Level = level;
    frame.Depth = run.State.BracketDepth;
    frame.SavedStatementLevel = S(run).StatementLevel;
    frame.SavedAnchorSource = S(run).AnchorSource;
    frame.SavedAnchorOut = S(run).AnchorOut;
    return frame;
}

}  // namespace

ModernFrame& Push(FormatRun& run, Kind kind, std::int32_t level, std::uint8_t framePart) {
    S(run).Frames.push_back(MakeFrame(run, kind, level, framePart));
    return S(run).Frames.back();
}

void Pop(FormatRun& run) {
    ModernStructure& s = S(run);
    if (s.Frames.size() <= 1) return;
    const ModernFrame& frame = s.Frames.back();
    s.StatementLevel = frame.SavedStatementLevel;
    s.AnchorSource = frame.SavedAnchorSource;
    s.AnchorOut = frame.SavedAnchorOut;
    s.Frames.pop_back();
}

void PopWhile(FormatRun& run, Kind kind) {
    while (S(run).Frames.size() > 1 && Top(run).Kind == kind) Pop(run);
}

void PopToFile(FormatRun& run) {
    while (S(run).Frames.size() > 1) Pop(run);
}

const ModernFrame& NearestNonOwner(const FormatRun& run) {
    const auto& frames = S(run).Frames;
    std::size_t i = frames.size() - 1;
    while (i > 0 && frames[i].Kind == Kind::Owner) --i;
    return frames[i];
}

namespace {

bool IsCodeFrame(const ModernFrame& frame) {
    switch (frame.Kind) {
    case Kind::Block: return (frame.Flags & flag::Asm) == 0;
    case Kind::Try: case Kind::Repeat: case Kind::Case: return true;
    default: return false;
    }
}

}  // namespace

// Statements are being read here, not declarations.
bool InCode(const FormatRun& run) { return IsCodeFrame(NearestNonOwner(run)); }

// Statements may stand here: in code, or at the top of a fragment of a file
// (an include file holding statements).
bool StatementsAllowed(const FormatRun& run) {
    const ModernFrame& frame = NearestNonOwner(run);
    return IsCodeFrame(frame) || (frame.Kind == Kind::File && frame.Part == part::Unknown);
}

// At the top of a fragment of a file, where declarations may stand without
// their section word (an include file inside a type section).
bool InFragmentDeclarations(const FormatRun& run) {
    return Top(run).Kind == Kind::File && Top(run).Part == part::Unknown && !S(run).HeadingOpen;
}

// The type body a member or a section in it belongs to, or nullptr.
ModernFrame* EnclosingTypeBody(FormatRun& run) {
    auto& frames = S(run).Frames;
    std::size_t i = frames.size() - 1;
    while (i > 0 && frames[i].Kind == Kind::Section && (frames[i].Flags & flag::InTypeBody) != 0) --i;
    return frames[i].Kind == Kind::TypeBody && frames[i].Part == part::Open ? &frames[i] : nullptr;
}

// The level of a statement, declaration or member that starts a line here.
std::int32_t ChildLevel(const FormatRun& run) {
    const ModernFrame& frame = Top(run);
    switch (frame.Kind) {
    case Kind::File: return frame.Level;
    case Kind::Section:
        return (frame.Flags & flag::Inline) != 0 ? frame.Level : frame.Level + Step(run);
    case Kind::Method: return frame.Level;
    case Kind::Block: return (frame.Flags & flag::FlatBody) != 0 ? frame.Level : frame.Level + Step(run);
    default: return frame.Level + Step(run);
    }
}

// ---- laying out the line -------------------------------------------------

// Every token first: a line laid out at its first token remembers where a
// statement would have gone. A fragment of a file (an include file) is laid
// out from the column its first line was written at.
void EnterToken(FormatRun& run) {
    ModernState& m = run.State.Modern;
    ++m.Tokens;
    const bool afterComma = m.LastWasComma;
    m.LastWasComma = false;
    if (m.Line.Started) return;
    m.Line.AfterComma = afterComma;
    if (!m.S.FileLevelKnown) {
        m.S.FileLevelKnown = true;
        ModernFrame& file = m.S.Frames.front();
        if (file.Part == part::Unknown && m.S.Frames.size() == 1) file.Level = std::max(m.Line.SourceIndent, 0);
    }
    m.Line.Inner = ChildLevel(run);
}

// The line starts a statement, or closes a construct, at level.
void PlaceAt(FormatRun& run, std::int32_t level) {
    ModernLine& line = Line(run);
    if (line.Started) return;
    line.Started = true;
    line.Indent = std::max(level, 0);
    line.Level = line.Indent;
    ModernStructure& s = S(run);
    s.AnchorOut = line.Indent;
    // Where the code of a line that starts in a comment was written does not count.
    s.AnchorSource = line.SourceIndent >= 0 && !line.StartedInComment ? line.SourceIndent : line.Indent;
}

namespace {

// The line continues the statement: it moves as the statement's first line
// moved, but stays right of the statement (a closing bracket may stand at
// its level).
// A list of names in a declaration, "A," then "B: Integer", may go on at
// the declaration's level.
bool ContinuesNameList(const FormatRun& run) {
    const ModernFrame& top = Top(run);
    return Line(run).AfterComma && AtBase(run) &&
           (top.Kind == Kind::Section || (top.Kind == Kind::TypeBody && top.Part == part::Open) ||
            InFragmentDeclarations(run));
}

}  // namespace

void PlaceContinuation(FormatRun& run, bool closingBracket) {
    ModernLine& line = Line(run);
    if (line.Started) return;
    const ModernStructure& s = S(run);
    const bool atLevel = closingBracket || ContinuesNameList(run);
    const std::int32_t floor = s.StatementLevel + (atLevel ? 0 : Step(run));
    std::int32_t indent = floor;
    if (line.SourceIndent >= 0 && !line.StartedInComment)
        indent = std::max(s.AnchorOut + line.SourceIndent - s.AnchorSource, floor);
    line.Started = true;
    line.Continuation = true;
    line.Indent = std::max(indent, 0);
    line.Level = s.StatementLevel;
}

void PlaceDefault(FormatRun& run, bool closingBracket) {
    if (!FirstOnLine(run)) return;
    if (AtStart(run)) PlaceAt(run, ChildLevel(run));
    else PlaceContinuation(run, closingBracket);
}

// A line whose first token closes a construct: a comment line before it
// goes where a statement would have gone.
void PlaceCloser(FormatRun& run, std::int32_t level) {
    if (!FirstOnLine(run)) return;
    Line(run).Closer = true;
    PlaceAt(run, level);
}

// The token starts a statement (or declaration, or member) if one is due.
void BeginStatement(FormatRun& run) {
    ModernStructure& s = S(run);
    if (!AtStart(run)) return;
    s.AtStatementStart = false;
    s.StatementLevel = Line(run).Level;
    s.StatementFirstToken = run.State.Modern.Tokens;
    ModernFrame& top = Top(run);
    // "const Max = 10;" beside its word: the section's other lines line up with it.
    if (top.Kind == Kind::Section && (top.Flags & flag::InTypeBody) != 0 &&
        top.Line == run.State.Modern.LinesFinished)
        top.Flags |= flag::Inline;
}

void PlaceStatement(FormatRun& run) {
    PlaceDefault(run);
    BeginStatement(run);
}

// ---- type bodies whose heading is still being read -----------------------

bool PendingTypeBody(const FormatRun& run) { return Top(run).Kind == Kind::TypeBody && Top(run).Part == part::Pending; }

namespace {

void ConfirmTypeBody(FormatRun& run) {
    Top(run).Part = part::Open;
    S(run).AtStatementStart = true;
}

}  // namespace

void SettlePendingType(FormatRun& run, HeadingToken token) {
    if (!PendingTypeBody(run) || !AtBase(run)) return;
    if (token == HeadingToken::NoBody) {
        Pop(run);
    } else if (token == HeadingToken::Member || FirstOnLine(run)) {
        ConfirmTypeBody(run);
    }
}


}  // namespace zandrel::modern
