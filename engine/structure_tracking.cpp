// Structure tracking: follows, keyword by keyword, the part of the file, the
// declaration section, the open blocks and the open statements. Its results
// are the declaration indentation and the two stacks read by the indentation.
#include <array>
#include <initializer_list>

#include "engine/format_run.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

using Block = TBlockKind;

bool IsRoutineHeading(int keyword) {
    return keyword == id::Constructor || keyword == id::Destructor || keyword == id::Function ||
           keyword == id::Procedure;
}

bool Contains(std::initializer_list<int> ids, int keyword) {
    for (int candidate : ids)
        if (candidate == keyword) return true;
    return false;
}

bool TopIs(const RunState& state, Block kind) { return !state.BlockStack.empty() && state.BlockStack.back() == kind; }

void SetTopBlock(RunState& state, Block kind) { state.BlockStack.SetTop(kind); }

int TopStatement(const RunState& state) { return state.StatementStack.empty() ? -1 : state.StatementStack.back(); }

void PopWhileTopIn(RunState& state, std::initializer_list<int> ids) {
    while (!state.StatementStack.empty() && Contains(ids, state.StatementStack.back())) state.StatementStack.pop_back();
}

// Never removes a bottom entry that is not one of the targets.
void PopDownTo(RunState& state, std::initializer_list<int> ids) {
    auto& stack = state.StatementStack;
    while (stack.size() > 1 && !Contains(ids, stack.back())) stack.pop_back();
    if (!stack.empty() && Contains(ids, stack.back())) stack.pop_back();
}

bool HeadingEndsSection(const RunState& state, TSection section) {
    switch (section) {
    case TSection::UsesSection: return true;
    case TSection::ConstSection: return !state.ConstColon;
    case TSection::TypeSection: return state.TypeState == TTypeState::TypeIdle;
    case TSection::VarSection: return !state.VarColon;
    default: return false;
    }
}

// The section a "uses", "const", "type" or "var" opens, or NoSection.
TSection SectionOpenedBy(int keyword) {
    switch (keyword) {
    case id::Uses: return TSection::UsesSection;
    case id::Const: return TSection::ConstSection;
    case id::Type: return TSection::TypeSection;
    case id::Var: return TSection::VarSection;
    default: return TSection::NoSection;
    }
}

void TrackUnitPart(FormatRun& run, int keyword) {
    RunState& state = run.State;
    switch (keyword) {
    case id::Unit: state.UnitPart = TUnitPart::UnitHeader; break;
    case id::Program: state.UnitPart = TUnitPart::ProgramPart; break;
    case id::Interface:
        state.UnitPart = TUnitPart::InterfacePart;
        state.InterfaceSection = TSection::NoSection;
        break;
    case id::Implementation:
        state.UnitPart = TUnitPart::ImplementationPart;
        state.ImplementationSection = TSection::NoSection;
        break;
    case id::Initialization: state.UnitPart = TUnitPart::InitializationPart; return;
    default: return;
    }
    state.LineIndent = 0;
    state.IndentBase = 0;
}

void InterfaceSectionStep(FormatRun& run, int keyword) {
    RunState& state = run.State;
    if (IsRoutineHeading(keyword) && HeadingEndsSection(state, state.InterfaceSection)) {
        state.IndentBase = 0;
        state.LineIndent = 0;
        state.InterfaceSection = TSection::CodeSection;
        return;
    }
    if (const TSection opened = SectionOpenedBy(keyword); opened != TSection::NoSection) {
        state.InterfaceSection = opened;
        state.LineIndent = 0;
        state.IndentBase = run.Options.Step;
    }
}

void ImplementationSectionStep(FormatRun& run, int keyword) {
    RunState& state = run.State;
    if (IsRoutineHeading(keyword) && HeadingEndsSection(state, state.ImplementationSection)) {
        state.ImplementationSection = TSection::CodeSection;
        if (state.UnitPart == TUnitPart::ImplementationPart) {
            state.IndentBase = 0;
            state.LineIndent = 0;
        }
        return;
    }
    if (!state.BlockStack.empty()) return;
    if (const TSection opened = SectionOpenedBy(keyword); opened != TSection::NoSection) {
        state.ImplementationSection = opened;
        state.LineIndent = 0;
        state.IndentBase = run.Options.Step;
    } else if (keyword == id::Begin) {
        state.ImplementationSection = TSection::CodeSection;
        state.IndentBase = 0;
        state.LineIndent = 0;
        state.BlockStack.push_back(Block::BodyBlock);
    }
}

void ConstHandler(FormatRun& run, int keyword) {
    if (keyword == id::Colon) run.State.ConstColon = true;
    else if (keyword == id::Semicolon) run.State.ConstColon = false;
}

void VarHandler(FormatRun& run, int keyword) {
    if (keyword == id::Colon) run.State.VarColon = true;
    else if (keyword == id::Semicolon) run.State.VarColon = false;
}

// Words of class and record bodies forced to lower case; the dictionary
// keeps the spelling it was given.
void ApplyClassWordRules(FormatRun& run) {
    RunState& state = run.State;
    if (state.WordDeclared) return;  // a field or method of that name
    LineBuffer& word = state.CurrentWord;
    const int last = state.LastDispatchedId;
    if (last != id::Function && last != id::Procedure && last != id::Property &&
        (EqualsIgnoreCase(word.View(), "READ") || EqualsIgnoreCase(word.View(), "WRITE") ||
         EqualsIgnoreCase(word.View(), "DEFAULT"))) {
        word.assign(AsciiLowerCase(word.View()));
        state.WordCaseForced = true;
    }
    if (state.BracketDepth == 0 && EqualsIgnoreCase(word.View(), "MESSAGE")) {
        word.assign(AsciiLowerCase(word.View()));
        state.WordCaseForced = true;
    }
}

void TypeHandler(FormatRun& run, int keyword) {
    RunState& state = run.State;
    const std::int32_t step = run.Options.Step;
    if (keyword == id::Class || keyword == id::Record) {
        state.TypeState = keyword == id::Class ? TTypeState::InClass : TTypeState::InRecord;
        state.IndentBase += step;
        return;
    }
    switch (state.TypeState) {
    case TTypeState::TypeIdle:
        if (keyword == id::Equals) state.TypeState = TTypeState::AfterEquals;
        break;
    case TTypeState::AfterEquals:
        if (keyword == id::Semicolon) state.TypeState = TTypeState::TypeIdle;
        break;
    case TTypeState::InClass:
    case TTypeState::InRecord:
        if (keyword == id::Private || keyword == id::Protected || keyword == id::Public || keyword == id::Published) {
            state.LineIndent -= step;
        } else if (keyword == id::End) {
            state.TypeState = TTypeState::AfterEquals;
            state.LineIndent -= step;
            state.IndentBase -= step;
        } else if ((keyword == id::Semicolon || keyword == id::Of) && state.LastDispatchedId == id::Class) {
            state.TypeState = TTypeState::TypeIdle;
            state.IndentBase -= step;
        } else if (keyword == 0) {
            ApplyClassWordRules(run);
        }
        break;
    }
}

// A routine heading opens a routine block where declarations may stand.
bool HeadingOpensRoutine(const RunState& state) {
    if (state.BlockStack.empty()) return true;
    switch (state.BlockStack.back()) {
    case Block::RoutineBlock: return true;
    case Block::TypeBlock: return state.TypeState == TTypeState::TypeIdle;
    case Block::ConstBlock: return !state.ConstColon;
    case Block::VarBlock: return !state.VarColon;
    default: return false;
    }
}

void CodeStatementStep(FormatRun& run, int keyword) {
    RunState& state = run.State;
    const std::int32_t step = run.Options.Step;
    auto& statements = state.StatementStack;
    switch (keyword) {
    case id::Constructor: case id::Destructor: case id::Function: case id::Procedure:
        if (HeadingOpensRoutine(state)) {
            state.LineIndent -= step;
            state.BlockStack.push_back(Block::RoutineBlock);
        }
        break;
    case id::Const: state.LineIndent -= step; SetTopBlock(state, Block::ConstBlock); break;
    case id::Type: state.LineIndent -= step; SetTopBlock(state, Block::TypeBlock); break;
    case id::Var: state.LineIndent -= step; SetTopBlock(state, Block::VarBlock); break;
    case id::Begin:
    case id::Asm:
        if (statements.empty()) SetTopBlock(state, keyword == id::Begin ? Block::BodyBlock : Block::AsmBlock);
        statements.push_back(static_cast<std::uint8_t>(keyword));
        break;
    case id::Case: case id::Do: case id::Repeat: case id::Then: case id::Try:
        statements.push_back(static_cast<std::uint8_t>(keyword));
        break;
    case id::Colon:
        if (TopStatement(state) == id::Case) statements.push_back(id::Colon);
        break;
    case id::Else:
        while (!statements.empty() && statements.back() != id::Case && statements.back() != id::Then)
            statements.pop_back();
        if (!statements.empty() && statements.back() == id::Then) {
            statements.SetTop(id::Else);
        } else {
            if (statements.empty()) AddRunWarning(run, "Unexpected reserved word ELSE");
            state.LineIndent += step;
            statements.push_back(id::Else);
        }
        break;
    case id::Until: PopDownTo(state, {id::Repeat}); break;
    case id::End:
        PopDownTo(state, {id::Asm, id::Begin, id::Case, id::Except, id::Finally, id::Try});
        if (TopIs(state, Block::AsmBlock)) SetTopBlock(state, Block::BodyBlock);
        break;
    case id::External: SetTopBlock(state, Block::BodyBlock); break;
    case id::Except: case id::Finally: state.LineIndent -= step; break;
    case id::Semicolon:
        PopWhileTopIn(state, {id::Colon, id::Do, id::Else, id::Then});
        if (statements.empty() && TopIs(state, Block::BodyBlock)) state.BlockStack.pop_back();
        break;
    case id::Forward:
        if (!state.BlockStack.empty()) {
            state.BlockStack.pop_back();
            state.LineIndent += step;
        }
        break;
    default: break;
    }
}

void CodeHandler(FormatRun& run, int keyword) {
    RunState& state = run.State;
    if (TopIs(state, Block::ConstBlock)) ConstHandler(run, keyword);
    else if (TopIs(state, Block::TypeBlock)) TypeHandler(run, keyword);
    else if (TopIs(state, Block::VarBlock)) VarHandler(run, keyword);
    if (TopIs(state, Block::AsmBlock) && keyword != id::End) return;
    CodeStatementStep(run, keyword);
    if (keyword == id::For || keyword == id::If || keyword == id::While || keyword == id::With) {
        state.ConditionOpen = true;
    } else if (keyword == id::Do || keyword == id::Then) {
        state.ConditionOpen = false;
    }
}

void SectionHandler(FormatRun& run, TSection section, int keyword) {
    switch (section) {
    case TSection::UsesSection: UsesHandler(run, keyword); break;
    case TSection::ConstSection: ConstHandler(run, keyword); break;
    case TSection::TypeSection: TypeHandler(run, keyword); break;
    case TSection::VarSection: VarHandler(run, keyword); break;
    case TSection::CodeSection: CodeHandler(run, keyword); break;
    case TSection::NoSection: break;
    }
}

// Assembler outside an assembler body (an asm statement, or one where no
// section is tracked) is passed through from its "asm" to the next "end".
void TrackAsmStatement(RunState& state, int keyword) {
    if (keyword == id::Asm) state.InAsmStatement = true;
    else if (keyword == id::End) state.InAsmStatement = false;
}

// The ids some rule above looks at; for any other, such as "," and most
// operator words, dispatching only notes the id.
constexpr std::array<bool, kReservedWordCount + 1> TrackedIds = [] {
    std::array<bool, kReservedWordCount + 1> tracked{};
    for (const int keyword :
         {id::Asm, id::Begin, id::Case, id::Class, id::Colon, id::Const, id::Constructor, id::Destructor, id::Do,
          id::Else, id::End, id::Equals, id::Except, id::External, id::Finally, id::For, id::Forward, id::Function,
          id::If, id::Implementation, id::Initialization, id::Interface, id::Of, id::Private, id::Procedure,
          id::Program, id::Protected, id::Public, id::Published, id::Record, id::Repeat, id::Semicolon, id::Then,
          id::Try, id::Type, id::Unit, id::Until, id::Uses, id::Var, id::While, id::With})
        tracked[static_cast<std::size_t>(keyword)] = true;
    return tracked;
}();

}  // namespace

void DispatchKeyword(FormatRun& run, int keyword) {
    RunState& state = run.State;
    if (keyword == 0 || state.BracketDepth != 0) return;
    if (!TrackedIds[static_cast<std::size_t>(keyword)]) {
        state.LastDispatchedId = static_cast<std::uint8_t>(keyword);
        return;
    }
    TrackAsmStatement(state, keyword);
    TrackUnitPart(run, keyword);
    switch (state.UnitPart) {
    case TUnitPart::ProgramPart:
    case TUnitPart::ImplementationPart:
        ImplementationSectionStep(run, keyword);
        SectionHandler(run, state.ImplementationSection, keyword);
        break;
    case TUnitPart::InterfacePart:
        InterfaceSectionStep(run, keyword);
        if (state.InterfaceSection != TSection::CodeSection) SectionHandler(run, state.InterfaceSection, keyword);
        break;
    default:
        break;
    }
    state.LastDispatchedId = static_cast<std::uint8_t>(keyword);
}

void DispatchIdentifier(FormatRun& run) {
    const RunState& state = run.State;
    TSection section;
    switch (state.UnitPart) {
    case TUnitPart::InterfacePart: section = state.InterfaceSection; break;
    case TUnitPart::ImplementationPart:
    case TUnitPart::ProgramPart:  // a program's uses and types are followed like a unit's
        section = state.ImplementationSection;
        break;
    default: return;
    }
    if (section == TSection::UsesSection) UsesHandler(run, 0);
    else if (section == TSection::TypeSection) TypeHandler(run, 0);
}

}  // namespace zandrel
