// The line scanner: reads ScanLine character by character, copies comments,
// strings and brackets, collects words and operators into Token and hands
// them to the token output when they end.
#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/char_classes.h"
#include "engine/format_run.h"
#include "engine/modern_layout.h"
#include "engine/reserved_words.h"
#include "textview/blanks.h"

namespace zandrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Count characters of line from offset from (0-based), all within it: no
// test of the bounds, as substr would make.
std::string_view Piece(const LineBuffer& line, std::size_t from, std::size_t count) {
    return std::string_view(line.View().data() + from, count);
}

// The character at a 1-based position of ScanLine, or NUL past its end.
char CharAt(const RunState& state, std::size_t pos) {
    return pos >= 1 && pos <= state.ScanLine.size() ? state.ScanLine[pos - 1] : '\0';
}

char NextChar(const RunState& state) { return CharAt(state, state.ScanPos + 1); }

void FlushWord(FormatRun& run) {
    RunState& state = run.State;
    if (state.Token.empty()) return;
    state.CurrentWord.swap(state.Token);  // the word moves over without a copy
    state.Token.clear();
    EmitWord(run);
}

void FlushOperator(FormatRun& run) {
    if (run.State.Token.empty()) return;
    EmitOperator(run);
    run.State.Token.clear();
}

// Flushes whatever token the state is collecting.
void FlushToken(FormatRun& run, TScanState s) {
    if (s == TScanState::InOperator) FlushOperator(run);
    else if (s == TScanState::InWord || s == TScanState::BetweenTokens) FlushWord(run);
}

// The word being collected is a decimal mantissa with its "E", and a signed
// exponent follows: the sign belongs to the number.
bool SignContinuesNumber(const RunState& state, char c) {
    if (c != '+' && c != '-') return false;
    const std::string_view token = state.Token.View();
    if (token.size() < 2 || (token.back() != 'E' && token.back() != 'e')) return false;
    for (std::size_t i = 0; i + 1 < token.size(); ++i)
        if (!IsDigit(token[i])) return false;
    return IsDigit(NextChar(state));
}

// A hyphenation break set by the token that an opening quote, "{" or "(*"
// has just finished falls before that character: it is handled again, in the
// same state, as the first character of the next output line.
bool BreakFallsBefore(FormatRun& run, TScanState s) {
    RunState& state = run.State;
    if (!state.BreakPending) return false;
    state.ScanState = s;
    --state.ScanPos;
    return true;
}

// Returns false when a break falls before the comment.
bool OpenComment(FormatRun& run, TScanState s, TCommentKind kind) {
    RunState& state = run.State;
    state.SavedScanState = s;
    FlushToken(run, s);
    state.Token.clear();
    if (BreakFallsBefore(run, s)) return false;
    state.ScanState = TScanState::InComment;
    state.CommentKind = kind;
    if (run.Lists.OffRegions != nullptr) NoteFormatMarker(run, state.ScanPos - 1);
    if (run.Options.Layout == TLayout::Modern) EmitModernComment(run, state.ScanPos - 1);
    return true;
}

// Copies the characters from ScanPos up to, not including, the next stop
// character (or the end of the line) in one go, and leaves ScanPos on the
// last character copied. The characters before it would each only be copied.
void CopyRunUntil(FormatRun& run, char stop) {
    RunState& state = run.State;
    const std::string_view line = state.ScanLine.View();
    const std::size_t from = state.ScanPos - 1;
    std::size_t end = line.find(stop, from);
    if (end == std::string_view::npos) end = line.size();
    AppendOut(run, Piece(state.ScanLine, from, end - from));
    state.ScanPos = end;
}

void CopyRestOfLine(FormatRun& run) {
    RunState& state = run.State;
    AppendOut(run, Piece(state.ScanLine, state.ScanPos - 1, state.ScanLine.size() - (state.ScanPos - 1)));
    state.ScanPos = state.ScanLine.size();
}

// Inside a comment: copy, and leave the comment at its own closing delimiter.
void ScanInComment(FormatRun& run, char c) {
    RunState& state = run.State;
    switch (state.CommentKind) {
    case TCommentKind::Brace:
        if (c != '}') return CopyRunUntil(run, '}');
        break;
    case TCommentKind::Paren:
        if (c != '*') return CopyRunUntil(run, '*');
        break;
    case TCommentKind::Line:
        return CopyRestOfLine(run);
    }
    AppendOut(run, c);
    if (state.CommentKind == TCommentKind::Brace && c == '}') {
        state.ScanState = state.SavedScanState;
    } else if (state.CommentKind == TCommentKind::Paren && c == '*' && NextChar(state) == ')') {
        AppendOut(run, ')');
        ++state.ScanPos;
        state.ScanState = state.SavedScanState;
    }
}

// The 1-based position of the last character of the run of kind that the
// character at ScanPos starts or continues.
std::size_t RunEnd(const RunState& state, CharClass kind) {
    std::size_t end = state.ScanPos;
    while (end < state.ScanLine.size() && ClassAt(state.ScanLine[end]) == kind) ++end;
    return end;
}

// The scan line keeps this many bytes of its storage after its text, so
// that a word's end is looked for sixteen bytes at a time without a test
// of where the line ends: the blank that closes every scan line stops it.
constexpr std::size_t kReadableAfterLine = 16;

#if defined(__SSE2__)
// All ones in each byte from first to first + count - 1 (count up to 127):
// the range is moved to the lowest signed bytes, below all others.
__m128i InRange(__m128i bytes, char first, char count) {
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(128 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
}

// For the sixteen bytes at bytes, one bit each where the byte is a letter, a
// digit, "_" or above 127: what nearly every word is made of.
unsigned CommonWordBytes16(const char* bytes) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i letters = InRange(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 26);
    const __m128i digits = InRange(x, '0', 10);
    const __m128i parts = _mm_or_si128(_mm_or_si128(letters, digits), _mm_cmpeq_epi8(x, _mm_set1_epi8('_')));
    return static_cast<unsigned>(_mm_movemask_epi8(parts) | _mm_movemask_epi8(x));
}
#endif

// The same for a word. Where lines keep their full length, the blank that
// closes every scan line ends each word before the line does.
std::size_t WordEnd(const RunState& state) {
    if constexpr (profile::kMaxStringLength != 0) return RunEnd(state, CharClass::Word);
    const std::string_view line = state.ScanLine.View();
    std::size_t end = state.ScanPos;
#if defined(__SSE2__)
    // Sixteen bytes at a time, all within the scan line's storage (see
    // LoadScanLine): where a word ends cannot be foreseen, and a loop's end
    // mostly costs more than a look at all of them.
    unsigned common = 0;
    while ((common = CommonWordBytes16(line.data() + end)) == 0xFFFFu) end += 16;
    end += static_cast<std::size_t>(std::countr_one(common));
#endif
    while (ClassAt(line[end]) == CharClass::Word) ++end;  // the rarer word bytes
    return end;
}

void ScanBlank(FormatRun& run, TScanState s) {
    RunState& state = run.State;
    FlushToken(run, s);
    state.ScanState = TScanState::BetweenTokens;
    // With the token flushed, the blanks that follow change nothing: they are
    // passed in one step, unless the flush set a break.
    if (state.BreakPending) return;
    state.ScanPos = RunEnd(state, CharClass::Blank);
}

// A blank right after a word or operator ends it. It is handled here, just
// as the next call would handle it, which saves that call.
void ScanBlankAfterToken(FormatRun& run, TScanState s) {
    RunState& state = run.State;
    if (state.ScanPos < state.ScanLine.size() && ClassAt(state.ScanLine[state.ScanPos]) == CharClass::Blank) {
        ++state.ScanPos;
        ScanBlank(run, s);
    }
}

// A "*)" with no comment open: a comment close left over from nested
// comments. It is copied as it stands and nothing around it is lost.
void ScanStrayCommentClose(FormatRun& run) {
    RunState& state = run.State;
    FlushWord(run);
    if (OutLineEndsWith(run, '(')) AppendOut(run, ' ');
    AppendOut(run, "*)");
    ++state.ScanPos;
    if (state.BracketDepth > 0) --state.BracketDepth;
    state.ScanState = state.SavedScanState;
}

// The point at ScanPos follows an "end" that no bracket encloses: the
// compiler reads nothing after them.
bool EndsProgram(const FormatRun& run) {
    const RunState& state = run.State;
    return state.LastId == id::End && NextChar(state) != '.' && state.BracketDepth == 0 && !PassingThrough(state) &&
           !state.BreakPending;
}

// What follows the program's end is copied as written: the rest of its line
// here, every later line as it is read (normalizer.cpp).
void CopyAfterProgram(FormatRun& run) {
    RunState& state = run.State;
    AppendOut(run, '.');
    // ScanLine is RawLine without its leading blanks.
    const std::size_t rest = state.ScanPos + LeadingBlanks(state.RawLine);
    AppendOut(run, state.RawLine.substr(std::min(rest, state.RawLine.size())));
    state.AfterProgram = true;
    state.ScanPos = state.ScanLine.size();
}

void ScanOperatorChar(FormatRun& run, TScanState s, char c) {
    RunState& state = run.State;
    if (c == '*' && NextChar(state) == ')' && (s == TScanState::BetweenTokens || s == TScanState::InWord)) {
        ScanStrayCommentClose(run);
        return;
    }
    if (s == TScanState::InWord && SignContinuesNumber(state, c)) {
        state.Token.push_back(c);
        return;
    }
    if (c == '/' && s == TScanState::InOperator && state.Token.size() == 1 && state.Token[0] == '/') {
        // The second slash of "//": a line comment to the end of the input line.
        state.Token.push_back(c);
        state.SavedScanState = state.ScanState;
        state.ScanState = TScanState::InComment;
        state.CommentKind = TCommentKind::Line;
        state.LineCommentOpen = true;
        if (run.Lists.OffRegions != nullptr) NoteFormatMarker(run, state.ScanPos - 2);
        if (run.Options.Layout == TLayout::Modern) EmitModernComment(run, state.ScanPos - 2);
        AppendOut(run, state.Token.View());
        return;
    }
    if (c == '/' && NextChar(state) == '/') {
        // "//" starts a comment also right after another operator character.
        FlushToken(run, s);
    } else if (s != TScanState::InOperator) {
        FlushWord(run);
        if (c == '.' && EndsProgram(run)) return CopyAfterProgram(run);
    }
    state.Token.push_back(c);
    state.ScanState = TScanState::InOperator;
    if (state.BreakPending) return;
    // The operator characters that follow only join the token, up to a "/",
    // which may open a comment.
    std::size_t end = state.ScanPos;
    while (end < state.ScanLine.size() && ClassAt(state.ScanLine[end]) == CharClass::Operator &&
           state.ScanLine[end] != '/')
        ++end;
    state.Token.append(Piece(state.ScanLine, state.ScanPos, end - state.ScanPos));
    state.ScanPos = end;
    ScanBlankAfterToken(run, TScanState::InOperator);
}

// A literal over lines opens at ScanPos, with its end found: it is copied as
// written, up to its end or to the end of the line, after which its lines
// are output as written (normalizer.cpp).
void CopyLiteral(FormatRun& run, std::size_t openerLength, const LiteralEnd& end) {
    RunState& state = run.State;
    const std::size_t at = state.ScanPos - 1;
    if (end.Line == state.LineIndex) {
        AppendOut(run, state.ScanLine.View().substr(at, end.End - at));
        state.ScanPos = end.End;
        state.ScanState = TScanState::InWord;
        return;
    }
    if (state.ScanLine[at] == kBackquote) {
        // Blanks at the line's end are text of the literal: the rest of the
        // line as read. ScanLine is RawLine without its leading blanks.
        AppendOut(run, state.RawLine.substr(std::min(state.RawLine.size(), at + LeadingBlanks(state.RawLine))));
    } else {
        AppendOut(run, state.ScanLine.View().substr(at, openerLength));
    }
    state.InLiteral = true;
    state.LiteralClose = end;
    state.ScanState = TScanState::BetweenTokens;
    state.ScanPos = state.ScanLine.size();
}

// Opens a literal over lines where one opens at ScanPos; false where none
// does.
bool OpenLiteral(FormatRun& run, TScanState s) {
    RunState& state = run.State;
    const std::string_view line = state.ScanLine.View();
    const std::size_t at = state.ScanPos - 1;
    const std::size_t length = MultiLineStrings::OpenerLength(line, at);
    LiteralEnd end;
    if (length == 0 || !run.Literals.FindEnd(state.LineIndex, line, at, length, end)) return false;
    FlushToken(run, s);
    if (BreakFallsBefore(run, s)) return true;
    if (run.Options.Layout == TLayout::Modern) EmitModernLiteral(run);
    state.Declarations.Literal();
    CopyLiteral(run, length, end);
    return true;
}

void ScanQuote(FormatRun& run, TScanState s) {
    // A quote right after a closing one doubles it: no literal opens there.
    if (s != TScanState::InString && (run.State.ScanPos < 2 || run.State.ScanLine[run.State.ScanPos - 2] != '\'') &&
        OpenLiteral(run, s))
        return;
    FlushToken(run, s);
    if (s != TScanState::InString && BreakFallsBefore(run, s)) return;
    if (s != TScanState::InString && run.Options.Layout == TLayout::Modern) EmitModernLiteral(run);
    if (s != TScanState::InString) run.State.Declarations.Literal();
    run.State.ScanState = (s == TScanState::InString) ? TScanState::InWord : TScanState::InString;
    AppendOut(run, '\'');
}

void ScanBracket(FormatRun& run, TScanState s, char c) {
    RunState& state = run.State;
    if (c == '(' && NextChar(state) == '*') {
        if (OpenComment(run, s, TCommentKind::Paren)) {
            AppendOut(run, "(*");
            ++state.ScanPos;
        }
        return;
    }
    if (s == TScanState::InOperator) {
        FlushOperator(run);
    } else {
        FlushWord(run);
        if (run.Options.Layout == TLayout::Classic) ApplyBracketBlankRules(run, c);
        state.Token.clear();
    }
    if (run.Options.Layout == TLayout::Modern) EmitModernBracket(run, c);
    state.BracketDepth += (c == '(' || c == '[') ? 1 : -1;
    state.Declarations.Symbol(c);
    state.ScanState = TScanState::InOperator;
    AppendOut(run, c);
}

void ScanCommentClose(FormatRun& run, TScanState s) {
    // A stray "}" in code: nothing collected before it may be lost or moved.
    FlushToken(run, s);
    run.State.ScanState = run.State.SavedScanState;
    AppendOut(run, '}');
}

void ScanWordChar(FormatRun& run, TScanState s, char c) {
    RunState& state = run.State;
    if (run.Options.Layout == TLayout::Modern) {
        // The word's blank comes with it, where the source has one.
        state.Modern.WordAfterBlank =
            state.ScanPos >= 2 && (state.ScanLine[state.ScanPos - 2] == ' ' || state.ScanLine[state.ScanPos - 2] == '\t');
    }
    if (s == TScanState::InOperator) {
        FlushOperator(run);
    } else if (s == TScanState::BetweenTokens && run.Options.Layout == TLayout::Classic && !state.OutLine.empty() &&
               !OutLineEndsWith(run, ' ')) {
        AppendOut(run, ' ');
    }
    state.ScanState = TScanState::InWord;
    if (state.BreakAfterEnd && !PassingThrough(state)) {
        state.BreakPending = true;
        state.BreakAfterEnd = false;
    }
    // The word's characters are only collected, unless a break now falls
    // after its first one.
    if (state.BreakPending) {
        state.Token.push_back(c);
        return;
    }
    const std::size_t end = WordEnd(state);
    state.Token.append(Piece(state.ScanLine, state.ScanPos - 1, end - state.ScanPos + 1));
    state.ScanPos = end;
    ScanBlankAfterToken(run, TScanState::InWord);
}

// Processes the character at ScanPos.
void ScanCharacter(FormatRun& run) {
    RunState& state = run.State;
    const char c = state.ScanLine[state.ScanPos - 1];
    const TScanState s = state.ScanState;
    const CharClass kind = ClassAt(c);
    // Comments and strings, the two states below BetweenTokens, in one test.
    static_assert(TScanState::InComment < TScanState::BetweenTokens && TScanState::InString < TScanState::BetweenTokens);
    if (s < TScanState::BetweenTokens) [[unlikely]] {
        if (s == TScanState::InComment) return ScanInComment(run, c);
        if (kind != CharClass::Quote) return CopyRunUntil(run, '\'');
    }
    // Tested in the order of how often they come, rather than through a
    // jump table (the build keeps the compiler from making one): each test
    // on its own is far easier to predict.
    if (kind == CharClass::Word) [[likely]] return ScanWordChar(run, s, c);
    if (kind == CharClass::Operator) return ScanOperatorChar(run, s, c);
    if (kind == CharClass::Blank) return ScanBlank(run, s);
    if (kind == CharClass::Bracket) return ScanBracket(run, s, c);
    if (kind == CharClass::Quote) return ScanQuote(run, s);
    if (kind == CharClass::Backquote) {
        if (!OpenLiteral(run, s)) ScanWordChar(run, s, c);
        return;
    }
    if (kind == CharClass::CommentOpen) {
        if (OpenComment(run, s, TCommentKind::Brace)) AppendOut(run, '{');
        return;
    }
    ScanCommentClose(run, s);
}

}  // namespace

void LoadScanLine(RunState& state, std::string_view text) {
    LineBuffer& line = state.ScanLine;
    line.assign(text);
    line.push_back(' ');
    profile::LimitLength(line);
    line.reserve(line.size() + kReadableAfterLine);
}

// Kept out of its caller, so that the character handlers it runs are built
// into it: the compiler weighs the two otherwise, and has made the loop call
// them.
[[gnu::noinline]] void ScanToLineEnd(FormatRun& run) {
    RunState& state = run.State;
    while (state.ScanPos <= state.ScanLine.size() && !state.BreakPending) {
        ScanCharacter(run);
        ++state.ScanPos;
    }
}

}  // namespace zandrel
