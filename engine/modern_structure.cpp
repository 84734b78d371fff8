// The modern layout's structure reader. It follows, token by token, the
// constructs open at each point of the file in a stack of frames, and lays
// out each line at its first token: a line that starts a statement,
// declaration or member goes to the level of the construct around it, one
// that closes a construct to that construct's column, and one that
// continues a statement keeps its place relative to the statement's first
// line.
#include <algorithm>

#include "engine/format_run.h"
#include "engine/modern_layout.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

using Kind = ModernFrameKind;

ModernStructure& S(FormatRun& run) { return run.State.Modern.S; }
const ModernStructure& S(const FormatRun& run) { return run.State.Modern.S; }
ModernLine& Line(FormatRun& run) { return run.State.Modern.Line; }
const ModernLine& Line(const FormatRun& run) { return run.State.Modern.Line; }
ModernFrame& Top(FormatRun& run) { return S(run).Frames.back(); }
const ModernFrame& Top(const FormatRun& run) { return S(run).Frames.back(); }
std::int32_t Step(const FormatRun& run) { return run.Options.Step; }

bool FirstOnLine(const FormatRun& run) { return !run.State.Modern.Line.Started; }

// Tokens inside brackets opened within the innermost construct belong to the
// statement there; only anonymous methods open constructs in them.
bool AtBase(const FormatRun& run) { return run.State.BracketDepth <= Top(run).Depth; }

bool AtStart(const FormatRun& run) { return S(run).AtStatementStart && AtBase(run); }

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

ModernFrame& Push(FormatRun& run, Kind kind, std::int32_t level, std::uint8_t framePart = 0) {
    S(run).Frames.push_back(MakeFrame(run, kind, level, framePart));
    return S(run).Frames.back();
}

// Closes the innermost construct and resumes the statement it stood in. The
// file itself is never closed.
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

bool IsCodeFrame(const ModernFrame& frame) {
    switch (frame.Kind) {
    case Kind::Block: return (frame.Flags & flag::Asm) == 0;
    case Kind::Try: case Kind::Repeat: case Kind::Case: return true;
    default: return false;
    }
}

// Statements are being read here, not declarations.
bool InCode(const FormatRun& run) { return IsCodeFrame(NearestNonOwner(run)); }

// Statements may stand here: in code, or at the top of a fragment of a file
// (an include file holding statements).
bool StatementsAllowed(const FormatRun& run) {
    const ModernFrame& frame = NearestNonOwner(run);
    return IsCodeFrame(frame) || (frame.Kind == Kind::File && frame.Part == part::Unknown);
}

ModernFrame& File(FormatRun& run) { return S(run).Frames.front(); }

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

void PlaceDefault(FormatRun& run, bool closingBracket = false) {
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

void ConfirmTypeBody(FormatRun& run) {
    Top(run).Part = part::Open;
    S(run).AtStatementStart = true;
}

// A token after "class", "interface", "object" or "record": the heritage and
// modifiers keep the heading open, ";" and "of" show there is no body, and
// anything else is the body's first member.
enum class HeadingToken { Heritage, NoBody, Member };

void SettlePendingType(FormatRun& run, HeadingToken token) {
    if (!PendingTypeBody(run) || !AtBase(run)) return;
    if (token == HeadingToken::NoBody) {
        Pop(run);
    } else if (token == HeadingToken::Member || FirstOnLine(run)) {
        ConfirmTypeBody(run);
    }
}

// ---- keywords --------------------------------------------------------------

void PopSections(FormatRun& run) { PopWhile(run, Kind::Section); }

// What a begin, try or repeat, or another statement, owned by then, else,
// do or a case label does when it starts a line.
enum class Opener { Block, Plain };

// Answers whether the block goes one step in from its owner, its
// statements then standing at its own column.
bool PlaceOwnedStart(FormatRun& run, Opener opener) {
    if (!FirstOnLine(run)) return false;
    const ModernFrame& top = Top(run);
    if (AtStart(run) && top.Kind == Kind::Owner && opener != Opener::Plain) {
        // A case label's block stands one step in from the label; the others
        // at the level of the statement that owns them, or one step in.
        if (top.Part == part::Label) {
            PlaceAt(run, top.Level + Step(run));
            return false;
        }
        PlaceAt(run, top.Level + (run.Options.IndentBegin ? Step(run) : 0));
        return run.Options.IndentBegin;
    }
    PlaceDefault(run);
    return false;
}

// begin, asm: a block of statements; also the body of a routine or an
// anonymous method, and a program's.
void OpenBlock(FormatRun& run, bool isAsm) {
    if (!InCode(run)) PopSections(run);
    ModernFrame& owner = Top(run);
    std::int32_t level = 0;
    bool flat = false;
    if (owner.Kind == Kind::Routine || owner.Kind == Kind::Method) {
        owner.Part = part::Body;
        level = owner.Level;
        PlaceAt(run, level);
    } else if (owner.Kind == Kind::File) {
        level = owner.Level;
        PlaceAt(run, level);
    } else {
        flat = PlaceOwnedStart(run, isAsm ? Opener::Plain : Opener::Block);
        BeginStatement(run);
        level = Line(run).Level;
    }
    ModernFrame& block = Push(run, Kind::Block, level);
    if (flat) block.Flags |= flag::FlatBody;
    if (isAsm) {
        block.Flags |= flag::Asm;
        S(run).InAsm = true;
        run.State.InAsmStatement = true;
    }
    S(run).AtStatementStart = true;
}

void OpenStatementList(FormatRun& run, Kind kind, Opener opener, std::uint8_t listPart = 0) {
    PlaceOwnedStart(run, opener);  // a try or repeat one step in keeps its statements one step further
    BeginStatement(run);
    Push(run, kind, Line(run).Level, listPart);
    S(run).AtStatementStart = true;
}

// "end": closes the innermost block, try, case, type body or record case.
void ReadEnd(FormatRun& run) {
    ModernStructure& s = S(run);
    if (s.InAsm) {
        // The line stays unbroken to its end (its assembler text is passed
        // through whole): the scanner's pass-through ends with it.
        s.InAsm = false;
        if (FirstOnLine(run)) Line(run).AsmEnd = true;
    }
    for (;;) {
        const Kind kind = Top(run).Kind;
        // A record's case part ends with the record.
        const bool passes = kind == Kind::Owner || kind == Kind::Section || kind == Kind::Routine ||
                            kind == Kind::Method || kind == Kind::Variant;
        if (!passes || s.Frames.size() <= 1) break;
        Pop(run);
    }
    const ModernFrame closing = Top(run);
    if (closing.Kind == Kind::File) {
        PlaceCloser(run, closing.Level);
        s.AtStatementStart = false;
        return;
    }
    PlaceCloser(run, closing.Level);
    Pop(run);
    if (closing.Kind == Kind::Block && (Top(run).Kind == Kind::Routine || Top(run).Kind == Kind::Method)) Pop(run);
    s.AtStatementStart = false;
}

// The innermost if whose then-part is open, not looking past a block.
ModernFrame* OpenIf(FormatRun& run, std::size_t& index) {
    auto& frames = S(run).Frames;
    for (std::size_t i = frames.size() - 1; i > 0 && frames[i].Kind == Kind::Owner; --i) {
        if (frames[i].Part == part::IfThen) {
            index = i;
            return &frames[i];
        }
    }
    return nullptr;
}

void ReadElse(FormatRun& run) {
    std::size_t index = 0;
    if (OpenIf(run, index) != nullptr) {
        while (S(run).Frames.size() - 1 > index) Pop(run);
        ModernFrame& ifFrame = Top(run);
        PlaceCloser(run, ifFrame.Level);
        ifFrame.Part = part::IfElse;
    } else {
        PopWhile(run, Kind::Owner);
        ModernFrame& top = Top(run);
        if ((top.Kind == Kind::Case && top.Part == part::Labels) || (top.Kind == Kind::Try && top.Part == part::ExceptPart)) {
            PlaceCloser(run, top.Level);
            top.Part = top.Kind == Kind::Case ? part::ElsePart : part::ExceptPart;
        } else {
            if (InCode(run)) AddRunWarning(run, "Unexpected reserved word ELSE");
            PlaceDefault(run);
        }
    }
    S(run).AtStatementStart = true;
}

void ReadUntil(FormatRun& run) {
    auto& frames = S(run).Frames;
    std::size_t i = frames.size() - 1;
    while (i > 0 && frames[i].Kind == Kind::Owner) --i;
    if (frames[i].Kind != Kind::Repeat) return PlaceDefault(run);
    PopWhile(run, Kind::Owner);
    PlaceCloser(run, Top(run).Level);
    Pop(run);
    S(run).AtStatementStart = false;
}

void ReadExceptOrFinally(FormatRun& run, std::uint8_t tryPart) {
    auto& frames = S(run).Frames;
    std::size_t i = frames.size() - 1;
    while (i > 0 && frames[i].Kind == Kind::Owner) --i;
    if (frames[i].Kind != Kind::Try) return PlaceDefault(run);
    PopWhile(run, Kind::Owner);
    PlaceCloser(run, Top(run).Level);
    Top(run).Part = tryPart;
    S(run).AtStatementStart = true;
}

void OpenOwner(FormatRun& run, std::uint8_t ownerPart) {
    PlaceStatement(run);
    Push(run, Kind::Owner, S(run).StatementLevel, ownerPart);
}

// then, do: the owned statement follows.
void AdvanceOwner(FormatRun& run, std::uint8_t from, std::uint8_t to) {
    PlaceDefault(run);
    ModernFrame& top = Top(run);
    if (top.Kind == Kind::Owner && top.Part == from) {
        top.Part = to;
        S(run).AtStatementStart = true;
    }
}

void ReadDo(FormatRun& run) {
    const std::uint8_t from = Top(run).Kind == Kind::Owner && Top(run).Part == part::OnCondition ? part::OnCondition
                                                                                                   : part::LoopCondition;
    AdvanceOwner(run, from, from == part::OnCondition ? part::OnDo : part::LoopDo);
}

void ReadCase(FormatRun& run) {
    if (StatementsAllowed(run)) {
        PlaceStatement(run);
        Push(run, Kind::Case, S(run).StatementLevel, part::Selector);
    } else if (EnclosingTypeBody(run) != nullptr && AtStart(run)) {
        PopSections(run);
        PlaceStatement(run);
        Push(run, Kind::Variant, S(run).StatementLevel, part::Selector);
    } else {
        PlaceDefault(run);
    }
}

void ReadOf(FormatRun& run) {
    SettlePendingType(run, HeadingToken::NoBody);  // "class of"
    PlaceDefault(run);
    ModernFrame& top = Top(run);
    if ((top.Kind == Kind::Case || top.Kind == Kind::Variant) && top.Part == part::Selector && AtBase(run)) {
        top.Part = part::Labels;
        S(run).AtStatementStart = true;
    }
}

// Where a routine heading in a declaration part goes, once the sections
// before it are closed; whether a body follows it there (in an
// implementation part, a program or another routine).
using HeadingPlace = ModernHeadingPlace;

HeadingPlace PrepareHeading(FormatRun& run) {
    PopSections(run);
    HeadingPlace place{ChildLevel(run), false};
    switch (Top(run).Kind) {
    case Kind::File:
        place.Level = Top(run).Level;
        place.OpensRoutine = Top(run).Part != part::Interface && Top(run).Part != part::Header;
        break;
    case Kind::Routine:
    case Kind::Method:
        if (File(run).Part == part::Unknown) {
            // In a fragment of a file, whether a heading is nested can only
            // be told from how it was written.
            while (Top(run).Kind == Kind::Routine && Top(run).Part != part::Body && Line(run).SourceIndent >= 0 &&
                   Line(run).SourceIndent <= Top(run).SourceIndent)
                Pop(run);
        }
        place.Level = Top(run).Kind == Kind::File ? Top(run).Level : Top(run).Level + Step(run);
        place.OpensRoutine = true;
        break;
    default: break;
    }
    return place;
}

void OpenHeading(FormatRun& run, const HeadingPlace& place) {
    ModernStructure& s = S(run);
    s.AtStatementStart = false;
    s.HeadingOpen = true;
    if (place.OpensRoutine) {
        ModernFrame& routine = Push(run, Kind::Routine, s.StatementLevel, part::Heading);
        routine.SourceIndent = Line(run).Continuation ? -1 : Line(run).SourceIndent;
    }
}

void ReadHeading(FormatRun& run, bool prefixed) {
    if (prefixed) return OpenHeading(run, S(run).PrefixedHeading);
    if (!AtStart(run)) return PlaceDefault(run);
    const HeadingPlace place = PrepareHeading(run);
    PlaceAt(run, place.Level);
    BeginStatement(run);
    OpenHeading(run, place);
}

bool IsHeadingWord(std::string_view word) {
    const int id = LookupReservedWord(word);
    return id == id::Procedure || id == id::Function || id == id::Constructor || id == id::Destructor ||
           LookupModernWord(word) == ModernWord::Operator;
}

// "class" or "generic" before a heading or a member: class procedure, class
// var, class property, generic function.
void ReadPrefix(FormatRun& run) {
    ModernStructure& s = S(run);
    if (IsHeadingWord(NextWordOnLine(run.State, run.State.ScanPos - 1))) {
        s.PrefixedHeading = PrepareHeading(run);
        PlaceAt(run, s.PrefixedHeading.Level);
    } else {
        PopSections(run);
        s.PrefixedHeading = HeadingPlace{};
        PlaceDefault(run);
    }
    BeginStatement(run);
    s.ClassPrefix = true;
}

// procedure, function, constructor, destructor, operator.
void ReadRoutineWord(FormatRun& run, bool expectType, bool prefixed) {
    ModernStructure& s = S(run);
    if (expectType) {  // a procedural type
        PlaceDefault(run);
        s.HeadingOpen = true;
    } else if (InCode(run)) {  // an anonymous method
        PlaceDefault(run);
        Push(run, Kind::Method, Line(run).Indent, part::Heading);
        s.AtStatementStart = false;
    } else {
        ReadHeading(run, prefixed);
    }
}

// const, type, var, label, resourcestring, threadvar, class var: a section
// of declarations; in code, an inline declaration.
void ReadSectionWord(FormatRun& run, std::uint8_t sectionFlags, bool prefixed) {
    if (InCode(run)) return PlaceStatement(run);
    std::int32_t level = File(run).Level;
    std::uint8_t flags = sectionFlags;
    if (ModernFrame* body = EnclosingTypeBody(run); body != nullptr) {
        if (!AtStart(run) && !prefixed) return PlaceDefault(run);
        level = body->Level + Step(run);
        flags |= flag::InTypeBody;
        PopSections(run);
    } else {
        PopSections(run);
        ModernFrame& top = Top(run);
        if (top.Kind == Kind::Routine || top.Kind == Kind::Method) {
            top.Part = part::Declarations;
            top.Flags |= flag::HasSections;
            level = top.Level;
        } else if (top.Kind != Kind::File) {
            return PlaceStatement(run);
        }
    }
    PlaceAt(run, level);
    ModernFrame& section = Push(run, Kind::Section, level);
    section.Flags = flags;
    section.Line = run.State.Modern.LinesFinished;
    S(run).AtStatementStart = true;
}

void ReadVisibility(FormatRun& run) {
    ModernFrame* body = EnclosingTypeBody(run);
    if (body == nullptr || !AtStart(run)) return PlaceStatement(run);
    PopSections(run);
    PlaceCloser(run, Top(run).Level);
    S(run).AtStatementStart = true;
}

void ReadFilePart(FormatRun& run, std::uint8_t filePart) {
    PopToFile(run);
    File(run).Part = filePart;
    File(run).Level = 0;
    PlaceAt(run, 0);
    S(run).AtStatementStart = true;
}

// initialization, finalization: a statement list ended by "end.".
void ReadFileBlock(FormatRun& run) {
    PopToFile(run);
    PlaceAt(run, File(run).Level);
    Push(run, Kind::Block, File(run).Level);
    S(run).AtStatementStart = true;
}

void OpenTypeBody(FormatRun& run) {
    PlaceDefault(run);
    Push(run, Kind::TypeBody, S(run).StatementLevel, part::Pending);
}

// A word right after "=" in a type declaration or ":" in a variable's.
bool ReadTypeStart(FormatRun& run, int id, ModernWord word) {
    ModernStructure& s = S(run);
    switch (id) {
    case id::Class: case id::Object: case id::Interface: case id::Record:
        OpenTypeBody(run);
        return true;
    case id::Packed: case id::Array: case id::Of: case id::Set:
        PlaceDefault(run);
        s.ExpectType = true;
        return true;
    case id::Type:
        PlaceDefault(run);
        s.TypeWordPending = true;
        return true;
    default: break;
    }
    switch (word) {
    case ModernWord::Dispinterface: OpenTypeBody(run); return true;
    case ModernWord::Bitpacked: case ModernWord::Reference:
        PlaceDefault(run);
        s.ExpectType = true;
        return true;
    default: return false;
    }
}

// Directives after a heading's ";", and their arguments.
bool ReadDirective(FormatRun& run, int id, ModernWord word) {
    ModernStructure& s = S(run);
    const bool inTypeBody = EnclosingTypeBody(run) != nullptr;
    bool directive = IsDirectiveWord(word) && (word != ModernWord::Default || s.PropertyDirectives);
    switch (id) {
    case id::Forward: case id::External: case id::Inline: directive = true; break;
    case id::Public: case id::Private: case id::Protected: case id::Published: directive = !inTypeBody; break;
    default: break;
    }
    if (s.DirectiveArguments) {
        // external 'lib' name 'x' index 3; message WM_X; deprecated 'why'
        PlaceDefault(run);
        return directive || word == ModernWord::Name || word == ModernWord::Index || word == ModernWord::Default;
    }
    if (!directive) {
        s.DirectivesOpen = false;
        return false;
    }
    PlaceDefault(run);
    BeginStatement(run);
    s.DirectiveArguments = true;
    if ((id == id::Forward || id == id::External) && Top(run).Kind == Kind::Routine) Top(run).Flags |= flag::NoBody;
    return true;
}

// A context word read as a keyword where it acts as one.
bool ReadContextWord(FormatRun& run, ModernWord word) {
    ModernStructure& s = S(run);
    switch (word) {
    case ModernWord::Strict: case ModernWord::Automated:
        if (EnclosingTypeBody(run) != nullptr && AtStart(run)) {
            ReadVisibility(run);
            return true;
        }
        return false;
    case ModernWord::On:
        if (AtStart(run) && Top(run).Kind == Kind::Try && Top(run).Part == part::ExceptPart) {
            OpenOwner(run, part::OnCondition);
            return true;
        }
        return false;
    case ModernWord::Otherwise:
        if (AtStart(run) && Top(run).Kind == Kind::Case && Top(run).Part == part::Labels) {
            ReadElse(run);
            return true;
        }
        return false;
    case ModernWord::Requires: case ModernWord::Contains: case ModernWord::Package:
        if (AtStart(run) && Top(run).Kind == Kind::File) {
            PlaceStatement(run);
            s.UsesOpen = word != ModernWord::Package;
            if (word == ModernWord::Package) {
                File(run).Part = part::Program;
                File(run).Level = 0;
            }
            return true;
        }
        return false;
    case ModernWord::Absolute:
        return Top(run).Kind == Kind::Section && (Top(run).Flags & flag::VarSection) != 0 && !AtStart(run);
    case ModernWord::Hint:
        return !InCode(run) && !AtStart(run) && AtBase(run);
    default: return false;
    }
}

bool ReadPropertyWord(FormatRun& run, int id, ModernWord word) {
    ModernStructure& s = S(run);
    if (!s.PropertyOpen || !AtBase(run)) return false;
    if (!s.PropertyNamed) {
        s.PropertyNamed = id == 0;
        return false;
    }
    return IsPropertyWord(word);
}

}  // namespace

bool ReadModernWord(FormatRun& run, int id, ModernWord word, int writtenId) {
    ModernStructure& s = S(run);
    ModernLine& line = Line(run);
    const bool keyword = id != 0 || IsReservedModernWord(word);
    if (s.InAsm && id != id::End) {
        line.AsmText = true;
        return keyword;
    }
    EnterToken(run);
    if (!AtBase(run)) {
        if ((id == id::Procedure || id == id::Function) && InCode(run)) {
            ReadRoutineWord(run, false, false);
            return true;
        }
        // procedure P; [external name 'p'];
        if ((writtenId == id::External || writtenId == id::Forward) && Top(run).Kind == Kind::Routine &&
            Top(run).Part == part::Declarations)
            Top(run).Flags |= flag::NoBody;
        PlaceDefault(run);
        return keyword;
    }
    const bool expectType = s.ExpectType;
    const bool prefixed = s.ClassPrefix;
    const bool typeWord = s.TypeWordPending;
    s.ExpectType = false;
    s.ClassPrefix = false;
    s.TypeWordPending = false;

    // The heading of a type body: heritage and modifiers, or its first member.
    if (PendingTypeBody(run)) {
        const bool heritage = word == ModernWord::Sealed || word == ModernWord::Abstract ||
                              word == ModernWord::Helper || id == id::For || id == id::External || id == 0;
        if (id == id::Of) {
            SettlePendingType(run, HeadingToken::NoBody);
        } else {
            SettlePendingType(run, heritage ? HeadingToken::Heritage : HeadingToken::Member);
            if (PendingTypeBody(run)) {
                PlaceDefault(run);
                return keyword || word == ModernWord::Sealed || word == ModernWord::Abstract ||
                       word == ModernWord::Helper;
            }
        }
    }
    if (typeWord && word == ModernWord::Helper) {  // type helper for T
        PlaceDefault(run);
        Push(run, Kind::TypeBody, s.StatementLevel, part::Pending);
        return true;
    }
    if (expectType && ReadTypeStart(run, id, word)) return true;

    if (s.DirectivesOpen || s.DirectiveArguments) {
        if (ReadDirective(run, id, word)) return true;
    }
    if (ReadPropertyWord(run, id, word)) {
        PlaceDefault(run);
        return true;
    }

    switch (id) {
    case id::Begin: OpenBlock(run, false); return true;
    case id::Asm: OpenBlock(run, true); return true;
    case id::End: ReadEnd(run); return true;
    case id::Else: ReadElse(run); return true;
    case id::Until: ReadUntil(run); return true;
    case id::Except: ReadExceptOrFinally(run, part::ExceptPart); return true;
    case id::Finally: ReadExceptOrFinally(run, part::FinallyPart); return true;
    case id::Try:
        if (!StatementsAllowed(run)) break;
        OpenStatementList(run, Kind::Try, Opener::Block, part::TryPart);
        return true;
    case id::Repeat:
        if (!StatementsAllowed(run)) break;
        OpenStatementList(run, Kind::Repeat, Opener::Block);
        return true;
    case id::Case: ReadCase(run); return true;
    case id::Of: ReadOf(run); return true;
    case id::If:
        if (!StatementsAllowed(run)) break;
        OpenOwner(run, part::IfCondition);
        return true;
    case id::While: case id::For: case id::With:
        if (!StatementsAllowed(run)) break;
        OpenOwner(run, part::LoopCondition);
        return true;
    case id::Then: AdvanceOwner(run, part::IfCondition, part::IfThen); return true;
    case id::Do: ReadDo(run); return true;
    case id::Procedure: case id::Function: case id::Constructor: case id::Destructor:
        ReadRoutineWord(run, expectType, prefixed);
        return true;
    case id::Const: ReadSectionWord(run, flag::VarSection, prefixed); return true;
    case id::Var: ReadSectionWord(run, flag::VarSection, prefixed); return true;
    case id::Type: ReadSectionWord(run, flag::TypeSection, prefixed); return true;
    case id::Label: ReadSectionWord(run, 0, prefixed); return true;
    case id::Private: case id::Protected: case id::Public: case id::Published: ReadVisibility(run); return true;
    case id::Class:
        if (AtStart(run) && !InCode(run)) {
            ReadPrefix(run);
            return true;
        }
        break;
    case id::Property:
        if (EnclosingTypeBody(run) != nullptr && AtStart(run)) PopSections(run);
        if (prefixed) PlaceDefault(run);
        else PlaceStatement(run);
        s.PropertyOpen = true;
        s.PropertyNamed = false;
        return true;
    case id::Interface:
        if (InCode(run)) break;
        ReadFilePart(run, part::Interface);
        return true;
    case id::Implementation: ReadFilePart(run, part::Implementation); return true;
    case id::Initialization: ReadFileBlock(run); return true;
    case id::Unit: case id::Program: case id::Library:
        if (!AtStart(run) || Top(run).Kind != Kind::File) break;
        File(run).Part = id == id::Unit ? part::Header : part::Program;
        File(run).Level = 0;
        PlaceStatement(run);
        return true;
    case id::Uses:
        if (!InCode(run)) PopToFile(run);
        PlaceStatement(run);
        s.UsesOpen = true;
        return true;
    case id::Exports:
        PlaceStatement(run);
        s.DirectiveArguments = true;
        return true;
    default: break;
    }

    switch (word) {
    case ModernWord::Operator: ReadRoutineWord(run, expectType, prefixed); return true;
    case ModernWord::Resourcestring: ReadSectionWord(run, 0, false); return true;
    case ModernWord::Threadvar: ReadSectionWord(run, flag::VarSection, prefixed); return true;
    case ModernWord::Finalization: ReadFileBlock(run); return true;
    case ModernWord::Generic:
        if (AtStart(run) && !InCode(run) && IsHeadingWord(NextWordOnLine(run.State, run.State.ScanPos - 1))) {
            ReadPrefix(run);
            return true;
        }
        PlaceStatement(run);
        return true;
    default: break;
    }
    if (!keyword && ReadContextWord(run, word)) return true;
    PlaceStatement(run);
    return keyword;
}

void ReadModernSymbol(FormatRun& run, std::string_view symbol) {
    ModernStructure& s = S(run);
    ModernLine& line = Line(run);
    if (s.InAsm) {
        line.AsmText = true;
        return;
    }
    EnterToken(run);
    run.State.Modern.LastWasComma = symbol == ",";
    if (!AtBase(run)) return PlaceDefault(run);
    s.ExpectType = false;
    s.ClassPrefix = false;
    s.TypeWordPending = false;
    const char c = symbol.size() == 1 ? symbol[0] : '\0';
    if (PendingTypeBody(run)) {
        const bool heritage = c == '.' || c == ',' || c == '<' || c == '>';
        SettlePendingType(run, c == ';' ? HeadingToken::NoBody : heritage ? HeadingToken::Heritage : HeadingToken::Member);
    }
    switch (c) {
    case ';': {
        PlaceDefault(run);
        PopWhile(run, Kind::Owner);
        ModernFrame& top = Top(run);
        s.DirectivesOpen = s.DirectiveArguments || s.HeadingOpen || s.PropertyOpen || s.DirectivesOpen;
        s.PropertyDirectives = s.PropertyOpen;
        if (s.HeadingOpen && top.Kind == Kind::Routine && top.Part == part::Heading) top.Part = part::Declarations;
        if (top.Kind == Kind::Routine && (top.Flags & flag::NoBody) != 0) Pop(run);
        s.HeadingOpen = false;
        s.PropertyOpen = false;
        s.DirectiveArguments = false;
        s.UsesOpen = false;
        s.AtStatementStart = true;
        return;
    }
    case ':': {
        PlaceDefault(run);
        ModernFrame& top = Top(run);
        if ((top.Kind == Kind::Case || top.Kind == Kind::Variant) && top.Part == part::Labels && !s.AtStatementStart) {
            Push(run, Kind::Owner, s.StatementLevel, part::Label);
            s.AtStatementStart = true;
        } else if (InCode(run) && top.Kind != Kind::Owner && s.StatementFirstToken == run.State.Modern.Tokens - 1) {
            s.AtStatementStart = true;  // a label: the statement it marks follows
        } else if (!s.HeadingOpen && !s.PropertyOpen &&
                   ((top.Kind == Kind::Section && (top.Flags & flag::VarSection) != 0) ||
                    (top.Kind == Kind::TypeBody && top.Part == part::Open) || InFragmentDeclarations(run))) {
            s.ExpectType = true;
        }
        return;
    }
    case '=':
        PlaceDefault(run);
        if (((Top(run).Kind == Kind::Section && (Top(run).Flags & flag::TypeSection) != 0) ||
             InFragmentDeclarations(run)) &&
            s.GenericDepth == 0)
            s.ExpectType = true;
        return;
    default: break;
    }
    PlaceStatement(run);
}

void ReadModernBracket(FormatRun& run, char bracket) {
    ModernState& m = run.State.Modern;
    ModernStructure& s = m.S;
    ModernLine& line = Line(run);
    if (s.InAsm) {
        line.AsmText = true;
        return;
    }
    EnterToken(run);
    const bool opens = bracket == '(' || bracket == '[';
    if (PendingTypeBody(run)) SettlePendingType(run, bracket == '(' || bracket == ')' ? HeadingToken::Heritage : HeadingToken::Member);
    if (opens) {
        s.ClassPrefix = false;
        // An attribute or an interface's GUID stands before what it is about,
        // with no ";" after it.
        const bool attribute = bracket == '[' && AtStart(run);
        PlaceStatement(run);
        const bool write = bracket == '(' && m.PrevWordIsWrite && InCode(run);
        s.Brackets.push_back(ModernBracket{bracket, write, attribute});
        return;
    }
    PlaceDefault(run, true);
    if (s.Brackets.empty()) return;
    const bool attribute = s.Brackets.back().Attribute;
    s.Brackets.pop_back();
    if (attribute) s.AtStatementStart = true;
}

void ReadModernLiteral(FormatRun& run) {
    ModernStructure& s = S(run);
    ModernLine& line = Line(run);
    if (s.InAsm) {
        line.AsmText = true;
        return;
    }
    EnterToken(run);
    if (AtBase(run)) s.ExpectType = false;
    SettlePendingType(run, HeadingToken::Member);
    PlaceStatement(run);
}

void ReadModernDirective(FormatRun& run, std::string_view name) {
    ModernState& m = run.State.Modern;
    auto capture = [&run, &m] {
        ModernStructure copy = m.S;
        copy.BracketDepth = run.State.BracketDepth;
        return copy;
    };
    auto restore = [&run, &m](const ModernStructure& saved) {
        m.S = saved;
        run.State.BracketDepth = saved.BracketDepth;
        // Within a line the scanner's pass-through is only turned on.
        run.State.InAsmStatement = run.State.InAsmStatement || saved.InAsm;
    };
    if (EqualsIgnoreCase(name, "IF") || EqualsIgnoreCase(name, "IFDEF") || EqualsIgnoreCase(name, "IFNDEF") ||
        EqualsIgnoreCase(name, "IFOPT")) {
        m.ConditionStarts.push_back(capture());
        m.FirstBranchEnds.emplace_back();
        m.HasFirstBranchEnd.push_back(false);
    } else if (EqualsIgnoreCase(name, "ELSE") || EqualsIgnoreCase(name, "ELSEIF")) {
        if (m.ConditionStarts.empty()) return;
        if (!m.HasFirstBranchEnd.back()) {
            m.FirstBranchEnds.back() = capture();
            m.HasFirstBranchEnd.back() = true;
        }
        restore(m.ConditionStarts.back());
    } else if (EqualsIgnoreCase(name, "ENDIF") || EqualsIgnoreCase(name, "IFEND")) {
        if (m.ConditionStarts.empty()) return;
        if (m.HasFirstBranchEnd.back()) restore(m.FirstBranchEnds.back());
        m.ConditionStarts.pop_back();
        m.FirstBranchEnds.pop_back();
        m.HasFirstBranchEnd.pop_back();
    }
}

bool InModernWriteArguments(const FormatRun& run) {
    const ModernStructure& s = S(run);
    return !s.Brackets.empty() && s.Brackets.back().WriteArguments;
}

bool ModernInBody(const FormatRun& run) { return InCode(run); }

bool ModernDeclaresTypeName(const FormatRun& run) {
    const ModernFrame& top = Top(run);
    return top.Kind == Kind::Section && (top.Flags & flag::TypeSection) != 0 &&
           S(run).StatementFirstToken == run.State.Modern.Tokens - 1;
}

std::int32_t ModernStatementLevel(const FormatRun& run) { return ChildLevel(run); }

}  // namespace zandrel
