// What the engine's routines share during one run: the run state, the copy
// of the options taken at the start, and the collections of the session.
// Each routine of the engine takes a FormatRun; none keeps state of its own.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/normalizer.h"
#include "engine/run_state.h"
#include "platform/build_profile.h"

namespace zandrel {

// Lines are indented 85 columns at most, so every step beyond 86 columns
// indents as 86 does; bounding it keeps each sum of steps in range, whatever
// a settings file or a command line asks for.
inline TFormatOptions WithStepInRange(TFormatOptions options) {
    options.Step = std::clamp<std::int32_t>(options.Step, -86, 86);
    return options;
}

struct FormatRun {
    FormatRun(const TFormatOptions& options, EngineLists lists, const LineSource& input)
        : Options(WithStepInRange(options)), Lists(lists), Literals(input) {}
    RunState State;
    const TFormatOptions Options;
    EngineLists Lists;
    MultiLineStrings Literals;  // the closing delimiters of the input's literals over lines
    // Only the identifiers are looked up: the scanner reads the lines as a
    // run does, and nothing is output.
    bool CollectingOnly = false;
};

// Appends text to the output line being built (cut to the 16-bit build's
// string length there). Inline at every call, as the append it makes is.
[[gnu::always_inline]] inline void AppendOut(FormatRun& run, std::string_view text) {
    run.State.OutLine.append(text);
    profile::LimitLength(run.State.OutLine);
}

[[gnu::always_inline]] inline void AppendOut(FormatRun& run, char c) {
    if constexpr (profile::kMaxStringLength != 0) {
        if (run.State.OutLine.size() >= profile::kMaxStringLength) return;
    }
    run.State.OutLine.push_back(c);
}

inline bool OutLineEndsWith(const FormatRun& run, char c) {
    return !run.State.OutLine.empty() && run.State.OutLine.back() == c;
}

// An assembler stretch is being passed through as written.
inline bool PassingThrough(const RunState& state) {
    return state.InAsmStatement || (!state.BlockStack.empty() && state.BlockStack.back() == TBlockKind::AsmBlock);
}

// Classification (classify.cpp).
int ClassifyToken(FormatRun& run, std::string_view token);

// Scanner (scanner.cpp): takes text (an input line without its end blanks)
// as the line to scan; processes ScanLine from ScanPos to its end, or up to
// the token after which a break falls.
void LoadScanLine(RunState& state, std::string_view text);
void ScanToLineEnd(FormatRun& run);

// Token output (token_output.cpp): each appends its result to OutLine.
// Emits the word in CurrentWord.
void EmitWord(FormatRun& run);
// CurrentWord without the blank characters at its ends.
void TrimCurrentWord(FormatRun& run);
// Reads the word in CurrentWord, classified as the reserved word id, into
// the declaration reader, noting in WordDeclared whether it is a name at its
// declaration; gives back the id it acts as (0 for a directive word that acts
// as no keyword there).
int ReadWordDeclaration(FormatRun& run, int id);
// Emits the operator in Token.
void EmitOperator(FormatRun& run);
void ApplyBracketBlankRules(FormatRun& run, char bracket);

// Case correction (case_correction.cpp).
// The word as written or a view of a constant table: no copy.
std::string_view ReservedWordInCase(const FormatRun& run, int id, std::string_view written);
// Returns the entry whose spelling CurrentWord took, or nullptr.
const std::string* CorrectIdentifier(FormatRun& run);

// Structure tracking (structure_tracking.cpp).
void DispatchKeyword(FormatRun& run, int id);
void DispatchIdentifier(FormatRun& run);

// Line indentation (indentation.cpp).
void ComputeStatementIndent(FormatRun& run);
std::int32_t BlockIndentation(const FormatRun& run);
void ApplyCommentAlignment(FormatRun& run);
void ComputeContinuationIndent(FormatRun& run);

// Hyphenation (hyphenation.cpp): decides at the end of a scan whether a
// pending break stands.
void DecideBreak(FormatRun& run);

// Empty lines and warnings (line_emission.cpp).
// Adds indent blanks and text as the next output line, unless the rules for
// empty lines suppress it.
void EmitLine(FormatRun& run, std::size_t indent, std::string_view text);
// The same for a line made from the given 0-based source line.
void EmitLineFrom(FormatRun& run, std::int32_t sourceLine, std::size_t indent, std::string_view text);
// Adds a line of a literal over lines as written, whatever those rules say.
void EmitLineAsWritten(FormatRun& run, std::string_view text);
void AddRunWarning(FormatRun& run, std::string_view message);

// Regions marked off (off_regions.cpp): reads the comment that opens at
// start (0-based) of ScanLine as a marker, for a caller that asked for them.
void NoteFormatMarker(FormatRun& run, std::size_t start);
void UsesHandler(FormatRun& run, int id);

}  // namespace zandrel
