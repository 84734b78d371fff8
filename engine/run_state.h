// The one record that every routine of a run shares. It starts afresh for
// each document; nothing of it survives the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modern_state.h"
#include "engine/declarations.h"
#include "engine/multiline_strings.h"
#include "engine/spelling_cache.h"
#include "engine/structure_stacks.h"
#include "platform/line_buffer.h"

namespace zandrel {

enum class TScanState : std::uint8_t { InComment = 0, InString = 1, BetweenTokens = 2, InOperator = 3, InWord = 4 };

// Which delimiter opened the comment being scanned; it decides what closes it.
enum class TCommentKind : std::uint8_t { Brace, Paren, Line };

enum class TUnitPart : std::uint8_t {
    UnitHeader = 1, ProgramPart = 2, InterfacePart = 3, ImplementationPart = 4, InitializationPart = 5
};

enum class TSection : std::uint8_t {
    NoSection = 0, UsesSection = 1, ConstSection = 2, TypeSection = 3, VarSection = 4, CodeSection = 5
};

enum class TTypeState : std::uint8_t { TypeIdle = 0, InClass = 1, InRecord = 2, AfterEquals = 3 };

// A set of token ids (0 to kReservedWordCount).
class TokenIdSet {
public:
    void Add(int id) { words_[Word(id)] |= Bit(id); }
    bool Holds(int id) const { return (words_[Word(id)] & Bit(id)) != 0; }
    void Clear() { words_[0] = words_[1] = 0; }

private:
    static std::size_t Word(int id) { return static_cast<std::size_t>(id) >> 6 & 1; }
    static std::uint64_t Bit(int id) { return std::uint64_t{1} << (static_cast<unsigned>(id) & 63); }
    std::uint64_t words_[2] = {0, 0};
};

// The keywords of a line that its indentation rules look back on: all they
// ask is which came first, which last, and how many there were.
struct LineKeywordSummary {
    std::uint8_t First = 0;
    std::uint8_t Last = 0;
    std::int32_t Count = 0;
    void Add(std::uint8_t id) {
        if (Count++ == 0) First = id;
        Last = id;
    }
    bool empty() const { return Count == 0; }
};

struct RunState {
    // Scanner.
    TScanState ScanState = TScanState::BetweenTokens;
    TScanState SavedScanState = TScanState::BetweenTokens;
    TCommentKind CommentKind = TCommentKind::Brace;
    bool LineCommentOpen = false;
    LineBuffer Token;
    LineBuffer OutLine;
    std::string_view RawLine;  // the input line, held by the source (or by LineScratch)
    std::string LineScratch;
    LineBuffer ScanLine;
    std::size_t ScanPos = 1;  // 1-based position in ScanLine
    std::int32_t LineIndex = 0;

    // Classification.
    // Whether a minus after the previous and after the current token is a
    // unary minus: all that later rules ask of those tokens.
    bool PrevTokenLeadsUnary = false;
    bool CurTokenLeadsUnary = false;
    std::uint8_t LastId = 0;
    TokenIdSet LineIds;
    LineKeywordSummary LineKeywords;
    LineKeywordSummary PrevLineKeywords;
    std::int32_t BracketDepth = 0;
    bool BreakPending = false;
    bool BreakAfterEnd = false;
    LineBuffer CurrentWord;
    SpellingCache RecentSpellings;  // identifiers this run has looked up
    // The word being output was put in lower case by a class or record rule,
    // whatever its dictionary spelling.
    bool WordCaseForced = false;
    // Where the source declares names; the word being output is one.
    DeclarationReader Declarations;
    bool WordDeclared = false;
    // Such a word's dictionary spelling, which lists of names show.
    std::string_view DeclaredSpelling;

    // Structure tracking.
    TUnitPart UnitPart = TUnitPart::ProgramPart;
    TSection InterfaceSection = TSection::NoSection;
    TSection ImplementationSection = TSection::NoSection;
    std::uint8_t LastDispatchedId = 0;
    bool ConstColon = false;
    bool VarColon = false;
    TTypeState TypeState = TTypeState::TypeIdle;
    std::int32_t IndentBase = 0;
    std::int32_t LineIndent = 0;
    TBlockStack BlockStack;
    TStatementStack StatementStack;

    // Indentation.
    std::int32_t PrevStatementCount = 0;
    std::int32_t StatementIndent = 0;
    std::int32_t NextStatementIndent = 0;
    std::int32_t ContinuationIndent = 0;
    bool ConditionOpen = false;

    // Empty lines.
    std::int32_t EmptyRun = 0;

    // Assembler pass-through of asm statements outside an assembler body:
    // set from the "asm" that opens one to the "end" that closes it.
    bool InAsmStatement = false;

    // A literal over lines (multiline_strings.h) goes on to LiteralClose:
    // its lines are output as written, from the line after its opener to
    // the one before its last.
    bool InLiteral = false;
    LiteralEnd LiteralClose;
    // The output line starts with the last line of such a literal as
    // written, which no indentation may change.
    bool LineOpensInLiteral = false;

    // The "end." that ends the program has been met: the rest is output as
    // written.
    bool AfterProgram = false;

    // The source starts with a UTF-8 byte order mark, which goes in front of
    // the first output line.
    bool ByteOrderMarkPending = false;

    // The modern layout's reader; a classic run leaves it alone.
    ModernState Modern;
};

}  // namespace zandrel
