// The modern layout's statements: blocks, if, loops, case, try and repeat,
// each a frame while it is open, and where their lines go.
#include <algorithm>

#include "engine/modern_reader.h"
#include "engine/reserved_words.h"

namespace zandrel::modern {

// ---- keywords --------------------------------------------------------------

void PopSections(FormatRun& run) { PopWhile(run, Kind::Section); }

namespace {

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

}  // namespace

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

void OpenStatementList(FormatRun& run, Kind kind, Opener opener, std::uint8_t listPart) {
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

namespace {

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

}  // namespace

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
    if (NearestNonOwner(run).Kind != Kind::Repeat) return PlaceDefault(run);
    PopWhile(run, Kind::Owner);
    PlaceCloser(run, Top(run).Level);
    Pop(run);
    S(run).AtStatementStart = false;
}

void ReadExceptOrFinally(FormatRun& run, std::uint8_t tryPart) {
    if (NearestNonOwner(run).Kind != Kind::Try) return PlaceDefault(run);
    PopWhile(run, Kind::Owner);
    PlaceCloser(run, Top(run).Level);
    Top(run).Part = tryPart;
    S(run).AtStatementStart = true;
}

void OpenOwner(FormatRun& run, std::uint8_t ownerPart) {
    PlaceStatement(run);
    Push(run, Kind::Owner, S(run).StatementLevel, ownerPart);
}

// if: after an "else" on its line it goes on the chain at the level of the
// chain's first if, also where the line starts with a block's end one step
// in ("end else if").
void ReadIf(FormatRun& run) {
    const ModernFrame& top = Top(run);
    const bool chained = !FirstOnLine(run) && AtStart(run) && top.Kind == Kind::Owner && top.Part == part::IfElse;
    const std::int32_t chainLevel = top.Level;
    PlaceStatement(run);
    if (chained) S(run).StatementLevel = chainLevel;
    Push(run, Kind::Owner, S(run).StatementLevel, part::IfCondition);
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

}  // namespace zandrel::modern
