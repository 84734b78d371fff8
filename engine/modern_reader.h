// The modern layout's structure reader, as its files share it: the stack
// of open constructs and the layout of the line being read
// (modern_frames.cpp), statements (modern_statements.cpp), declarations
// (modern_declaration_parts.cpp), and the dispatch of each token
// (modern_structure.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/format_run.h"
#include "engine/modern_layout.h"

namespace zandrel::modern {

using Kind = ModernFrameKind;

inline ModernStructure& S(FormatRun& run) { return run.State.Modern.S; }
inline const ModernStructure& S(const FormatRun& run) { return run.State.Modern.S; }
inline ModernLine& Line(FormatRun& run) { return run.State.Modern.Line; }
inline const ModernLine& Line(const FormatRun& run) { return run.State.Modern.Line; }
inline ModernFrame& Top(FormatRun& run) { return S(run).Frames.back(); }
inline const ModernFrame& Top(const FormatRun& run) { return S(run).Frames.back(); }
inline ModernFrame& File(FormatRun& run) { return S(run).Frames.front(); }
inline std::int32_t Step(const FormatRun& run) { return run.Options.Step; }

inline bool FirstOnLine(const FormatRun& run) { return !run.State.Modern.Line.Started; }

// Tokens inside brackets opened within the innermost construct belong to the
// statement there; only anonymous methods open constructs in them.
inline bool AtBase(const FormatRun& run) { return run.State.BracketDepth <= Top(run).Depth; }

inline bool AtStart(const FormatRun& run) { return S(run).AtStatementStart && AtBase(run); }

// A name may follow the word being read: one does on its line, or the line ends.
inline bool NameMayFollow(const FormatRun& run) { return NameMayFollowOnLine(run.State, run.State.ScanPos - 1); }

// ---- frames and the line (modern_frames.cpp) --------------------------------

ModernFrame& Push(FormatRun& run, Kind kind, std::int32_t level, std::uint8_t framePart = 0);
// Closes the innermost construct and resumes the statement it stood in. The
// file itself is never closed.
void Pop(FormatRun& run);
void PopWhile(FormatRun& run, Kind kind);
void PopToFile(FormatRun& run);
void PopSections(FormatRun& run);
// The innermost construct that is no statement's owner (if, while, ...).
const ModernFrame& NearestNonOwner(const FormatRun& run);
// Statements are being read here, not declarations.
bool InCode(const FormatRun& run);
// Statements may stand here: in code, or at the top of a fragment of a file
// (an include file holding statements).
bool StatementsAllowed(const FormatRun& run);
// At the top of a fragment of a file, where declarations may stand without
// their section word (an include file inside a type section).
bool InFragmentDeclarations(const FormatRun& run);
// The type body a member or a section in it belongs to, or nullptr.
ModernFrame* EnclosingTypeBody(FormatRun& run);
// The level of a statement, declaration or member that starts a line here.
std::int32_t ChildLevel(const FormatRun& run);

// Every token first.
void EnterToken(FormatRun& run);
// The line starts a statement, or closes a construct, at level.
void PlaceAt(FormatRun& run, std::int32_t level);
// The line continues the statement.
void PlaceContinuation(FormatRun& run, bool closingBracket);
void PlaceDefault(FormatRun& run, bool closingBracket = false);
// A line whose first token closes a construct.
void PlaceCloser(FormatRun& run, std::int32_t level);
// The token starts a statement (or declaration, or member) if one is due.
void BeginStatement(FormatRun& run);
void PlaceStatement(FormatRun& run);

// A type body whose heading is still being read: heritage and modifiers
// keep it open, ";" and "of" show there is no body, and anything else is
// the body's first member.
bool PendingTypeBody(const FormatRun& run);
enum class HeadingToken { Heritage, NoBody, Member };
void SettlePendingType(FormatRun& run, HeadingToken token);

// ---- statements (modern_statements.cpp) -------------------------------------

// What a begin, try or repeat, or another statement, owned by then, else,
// do or a case label does when it starts a line.
enum class Opener { Block, Plain };
// begin, asm: a block of statements; also the body of a routine or an
// anonymous method, and a program's.
void OpenBlock(FormatRun& run, bool isAsm);
void OpenStatementList(FormatRun& run, Kind kind, Opener opener, std::uint8_t listPart = 0);
void ReadEnd(FormatRun& run);
void ReadElse(FormatRun& run);
void ReadUntil(FormatRun& run);
void ReadExceptOrFinally(FormatRun& run, std::uint8_t tryPart);
// if, while, for, with, on: the statement after then or do follows.
void OpenOwner(FormatRun& run, std::uint8_t ownerPart);
// if, also one that goes on an else-if chain.
void ReadIf(FormatRun& run);
void AdvanceOwner(FormatRun& run, std::uint8_t from, std::uint8_t to);
void ReadDo(FormatRun& run);
void ReadCase(FormatRun& run);
void ReadOf(FormatRun& run);

// ---- declarations (modern_declaration_parts.cpp) ----------------------------

void ReadHeading(FormatRun& run, bool prefixed);
// "class" or "generic" before a heading or a member.
void ReadPrefix(FormatRun& run);
bool IsHeadingWord(std::string_view word);
// procedure, function, constructor, destructor, operator.
void ReadRoutineWord(FormatRun& run, bool expectType, bool prefixed);
void ReadSectionWord(FormatRun& run, std::uint8_t sectionFlags, bool prefixed);
void ReadVisibility(FormatRun& run);
void ReadFilePart(FormatRun& run, std::uint8_t filePart);
// initialization, finalization: a statement list ended by "end.".
void ReadFileBlock(FormatRun& run);
// A word right after "=" in a type declaration or ":" in a variable's.
bool ReadTypeStart(FormatRun& run, int id, ModernWord word);
// Directives after a heading's ";", and their arguments.
bool ReadDirective(FormatRun& run, int id, ModernWord word);
// A context word read as a keyword where it acts as one.
bool ReadContextWord(FormatRun& run, ModernWord word);
bool ReadPropertyWord(FormatRun& run, int id, ModernWord word);

}  // namespace zandrel::modern
