// The modern layout's structure reader: each token of the scanner goes to
// the rules of the construct it opens, closes or continues
// (modern_statements.cpp, modern_declaration_parts.cpp), which lay out the
// line it starts (modern_frames.cpp).
#include <algorithm>

#include "engine/modern_reader.h"
#include "engine/reserved_words.h"

namespace zandrel {

using namespace modern;

namespace {

// In an assembler body a token is only text of its line; anywhere else it
// enters the structure. Says which.
bool EnterOutsideAsm(FormatRun& run) {
    if (S(run).InAsm) {
        Line(run).AsmText = true;
        return false;
    }
    EnterToken(run);
    return true;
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
        // (out Value: T), f(specialize TList<T>.Create): before a name only.
        return keyword || ((word == ModernWord::Out || word == ModernWord::Specialize) && NameMayFollow(run));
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
        ReadIf(run);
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
    case ModernWord::Operator:
        if (InCode(run)) break;
        ReadRoutineWord(run, expectType, prefixed);
        return true;
    case ModernWord::Resourcestring: ReadSectionWord(run, 0, false); return true;
    case ModernWord::Threadvar: ReadSectionWord(run, flag::VarSection, prefixed); return true;
    case ModernWord::Finalization: ReadFileBlock(run); return true;
    case ModernWord::Generic: {
        // generic function F<T>, generic class procedure, generic TBox<T> = class
        const std::string_view next = NextWordOnLine(run.State, run.State.ScanPos - 1);
        if (AtStart(run) && !InCode(run) && IsHeadingWord(next)) {
            ReadPrefix(run);
            return true;
        }
        if (!NameMayFollow(run) && LookupReservedWord(next) != id::Class) break;
        PlaceStatement(run);
        return true;
    }
    case ModernWord::Specialize:
        if (!NameMayFollow(run)) break;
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
    if (!EnterOutsideAsm(run)) return;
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
    if (!EnterOutsideAsm(run)) return;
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
    if (!EnterOutsideAsm(run)) return;
    if (AtBase(run)) s.ExpectType = false;
    SettlePendingType(run, HeadingToken::Member);
    PlaceStatement(run);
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
