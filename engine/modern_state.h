// What the modern layout's reader keeps during a run: the open constructs
// of the file (a stack of frames), the statement being read, the line being
// laid out, and the lines held back until the code line after them is laid
// out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/modern_words.h"

namespace zandrel {

enum class ModernFrameKind : std::uint8_t {
    File,      // the file's parts and their top-level declarations
    Section,   // const, type, var, label, resourcestring, threadvar: their declarations
    TypeBody,  // class, object, record, interface, helper: members
    Variant,   // the case part of a record
    Routine,   // a routine with a body: heading, local declarations, body
    Method,    // an anonymous method inside a statement
    Block,     // begin, asm, initialization and finalization ... end
    Try,
    Repeat,
    Case,
    Owner,     // if, while, for, with, on, a case label: the statement after then, else, do, ":"
};

// Frame parts, by kind.
namespace part {
// File.
inline constexpr std::uint8_t Unknown = 0, Header = 1, Interface = 2, Implementation = 3, Program = 4;
// Routine and Method.
inline constexpr std::uint8_t Heading = 0, Declarations = 1, Body = 2;
// TypeBody: a class, object or interface whose body is not yet known to
// follow (it may be a forward declaration, "class of" or "class(TBase);").
inline constexpr std::uint8_t Pending = 0, Open = 1;
// Try.
inline constexpr std::uint8_t TryPart = 0, ExceptPart = 1, FinallyPart = 2;
// Case and Variant.
inline constexpr std::uint8_t Selector = 0, Labels = 1, ElsePart = 2;
// Owner.
inline constexpr std::uint8_t IfCondition = 0, IfThen = 1, IfElse = 2, LoopCondition = 3, LoopDo = 4,
                              OnCondition = 5, OnDo = 6, Label = 7;
}  // namespace part

// Frame flags.
namespace flag {
inline constexpr std::uint8_t NoBody = 1;         // Routine: forward or external
inline constexpr std::uint8_t InTypeBody = 2;     // Section: inside a type body
inline constexpr std::uint8_t Inline = 4;         // Section: its first declaration stands beside the section word
inline constexpr std::uint8_t HasSections = 8;    // Routine: local declarations were met
inline constexpr std::uint8_t Asm = 16;           // Block: an assembler body
inline constexpr std::uint8_t TypeSection = 32;   // Section: a type section
inline constexpr std::uint8_t VarSection = 64;    // Section: a var, threadvar or const section (names with ":")
inline constexpr std::uint8_t FlatBody = 128;     // Block: one step in from its owner, its statements at its column
}  // namespace flag

struct ModernFrame {
    ModernFrameKind Kind = ModernFrameKind::File;
    std::uint8_t Part = 0;
    std::uint8_t Flags = 0;
    // The construct's own column: of its begin and end, its section word,
    // its type name, its heading; for an Owner, the owning statement's.
    std::int32_t Level = 0;
    // The bracket depth it was opened at: statements inside it end at this depth.
    std::int32_t Depth = 0;
    // The statement it was opened in, given back when it closes.
    std::int32_t SavedStatementLevel = 0;
    std::int32_t SavedAnchorSource = 0;
    std::int32_t SavedAnchorOut = 0;
    std::int32_t SourceIndent = -1;  // Routine: its heading's indentation in the source
    std::int32_t Line = 0;           // Section: the line of its word
};

// A bracket open in the code, and what it says about what is inside.
struct ModernBracket {
    char Opener = '(';
    bool WriteArguments = false;  // of Write, WriteLn, WriteStr or Str: ":" there is a format
    bool Attribute = false;       // "[" at the start of a member or statement
};

// Where a heading after "class" or "generic" goes, and whether a routine
// body follows it.
struct ModernHeadingPlace {
    std::int32_t Level = 0;
    bool OpensRoutine = false;
};

// What a conditional directive starts from and what its branches end in.
struct ModernStructure {
    std::vector<ModernFrame> Frames{ModernFrame{}};  // the file's frame is always there
    std::vector<ModernBracket> Brackets;
    bool AtStatementStart = true;
    std::int32_t StatementLevel = 0;
    std::int32_t StatementFirstToken = 0;  // the count of tokens read when it started
    // The line the statement being read started on: its indentation in the
    // source and in the result. Its other lines move with it.
    std::int32_t AnchorSource = 0;
    std::int32_t AnchorOut = 0;
    // Set by "=" in a type declaration and ":" in a variable's or field's:
    // the next word may open a type's body.
    bool ExpectType = false;
    bool ClassPrefix = false;      // "class" began the member or heading: class procedure, class var, ...
    ModernHeadingPlace PrefixedHeading;
    bool HeadingOpen = false;      // a routine heading up to its ";"
    bool DirectivesOpen = false;   // after a heading's or property's ";": directives may follow
    bool DirectiveArguments = false;  // after a directive word, up to the ";"
    bool PropertyOpen = false;     // a property declaration up to its ";"
    bool PropertyNamed = false;    // its name was read
    bool PropertyDirectives = false;  // after a property's ";": "default;" may follow
    bool UsesOpen = false;         // a uses clause up to its ";"
    bool TypeWordPending = false;  // "= type": a "helper" may follow
    std::int32_t GenericDepth = 0;  // generic argument lists open
    bool FileLevelKnown = false;    // the first token of the file was read
    // Scanner state that belongs with the structure.
    std::int32_t BracketDepth = 0;
    bool InAsm = false;
};

// The previous token, as the blank rules ask about it.
enum class ModernPrev : std::uint8_t {
    Start,    // nothing yet
    Operand,  // a name, number, string, ")" or "]", a postfix "^": a minus after it subtracts
    Open,     // "(" or "["
    Sticky,   // ".", "..", "@", "#", a unary sign, a prefix "^", a generic "<": what follows is attached
    Other,    // an operator, a separator, a keyword
};

// A line held back: a comment line waits for the code line after it.
struct ModernPendingLine {
    enum Kind : std::uint8_t { Empty, Fixed, FollowsCode, FollowsHead };
    Kind How = Empty;
    std::int32_t Indent = 0;        // Fixed: the indentation to give it
    std::int32_t SourceIndent = 0;  // FollowsCode and FollowsHead
    std::int32_t SourceLine = 0;
    std::int32_t Head = -1;         // FollowsHead: index of the comment's first line
    std::string Text;               // without indentation
};

struct ModernLine {
    bool Started = false;          // a token of code was laid out
    bool Continuation = false;
    bool Closer = false;           // its first token closes something: end, else, until, ...
    bool StartedInComment = false;
    bool StartedInAsm = false;
    bool AsmEnd = false;           // its first token is the end of an assembler body
    bool AsmText = false;          // it holds assembler text, passed through as written
    bool HadComment = false;
    bool DirectiveFirst = false;   // a directive is the first thing on it
    bool AfterComma = false;       // the code before it ended with ","
    std::int32_t Indent = 0;
    std::int32_t Level = 0;        // the statement level the line is at
    std::int32_t Inner = 0;        // the level a statement there would have had
    std::int32_t SourceIndent = -1;  // -1: the rest of a line broken by hyphenation
};

struct ModernState {
    ModernStructure S;
    std::vector<ModernStructure> ConditionStarts;   // at each open {$IF...}
    std::vector<ModernStructure> FirstBranchEnds;   // at its first {$ELSE...}
    std::vector<bool> HasFirstBranchEnd;
    std::int32_t Tokens = 0;  // read so far
    bool LastWasComma = false;
    ModernPrev Prev = ModernPrev::Start;
    bool PrevWordIsWrite = false;  // the last word was Write, WriteLn, WriteStr or Str
    bool PrevIsName = false;       // the last token was a name (not a number)
    std::uint8_t PrevKeyword = 0;  // the last token's id, if it was a classic reserved word
    ModernWord PrevModernWord = ModernWord::None;
    bool PrevKeywordTakesBlank = false;  // a "(" after the last keyword gets a blank
    bool WordAfterBlank = false;   // the scanner met blanks before the word being emitted
    ModernLine Line;
    std::vector<ModernPendingLine> Pending;
    // A comment open at the end of the last line: the shift of the line it
    // started on, or the pending line it started on.
    std::int32_t CommentShift = 0;
    std::int32_t CommentHead = -1;
    std::int32_t LinesFinished = 0;
};

}  // namespace zandrel
