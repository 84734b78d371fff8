// The modern layout: its own structure reader over the scanner's tokens,
// its blank rules and its line assembly. The shared stages call these in a
// modern run (the scanner, the token output, the line loop); everything
// else they share with the classic layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/modern_words.h"

namespace zandrel {

struct FormatRun;
struct RunState;

// Token output (modern_spacing.cpp).
void EmitModernWord(FormatRun& run);      // the word in CurrentWord
void EmitModernOperator(FormatRun& run);  // the operator in Token
void EmitModernBracket(FormatRun& run, char bracket);  // before the scanner counts and appends it
void EmitModernLiteral(FormatRun& run);   // a quote at ScanPos opens a string
void EmitModernComment(FormatRun& run, std::size_t start);  // a comment opens at start (0-based) of ScanLine

// Structure reader (modern_structure.cpp, over modern_reader.h's files):
// reads one token and lays out the line it starts, if it starts one. A word's answer is whether it acts as a
// keyword there; writtenId is the reserved word it is written as, where a
// directive word that acts as none has the id 0.
bool ReadModernWord(FormatRun& run, int id, ModernWord word, int writtenId);
void ReadModernSymbol(FormatRun& run, std::string_view symbol);
void ReadModernBracket(FormatRun& run, char bracket);
void ReadModernLiteral(FormatRun& run);
void ReadModernDirective(FormatRun& run, std::string_view name);
// Inside the arguments of Write, WriteLn, WriteStr or Str, where ":" is a format.
bool InModernWriteArguments(const FormatRun& run);
// The token before the one being read is the name a type declaration declares.
bool ModernDeclaresTypeName(const FormatRun& run);
// Statements of a body are being read (for the suppression of empty lines).
bool ModernInBody(const FormatRun& run);
// The level a statement starting here would take.
std::int32_t ModernStatementLevel(const FormatRun& run);

// Look-ahead on the scan line (modern_lookahead.cpp), from a 0-based position.
// The next word, skipping blanks and comments that close on the line.
std::string_view NextWordOnLine(const RunState& state, std::size_t from);
// The next token on the line is a word that may be a name (no reserved
// word), or the line ends.
bool NameMayFollowOnLine(const RunState& state, std::size_t from);
// The next token on the line is ";".
bool SemicolonFollowsOnLine(const RunState& state, std::size_t from);
// A generic argument or parameter list: from just after a "<", names,
// commas, dots, constraints and nested lists up to its ">" on this line.
bool GenericListFollows(const RunState& state, std::size_t from);

// Lines (modern_lines.cpp).
void StartModernLine(FormatRun& run, bool newSourceLine);
void FinishModernLine(FormatRun& run, std::size_t lineStart);
void FinishModernRun(FormatRun& run);

}  // namespace zandrel
