// Classification of finished tokens: the id of the reserved word or separator
// a token equals, and the per-line memory of tokens and keywords.
#include <array>

#include "engine/format_run.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

// The keywords the line's indentation rules look back on, as a table by id.
constexpr std::array<bool, kReservedWordCount + 1> StructuralKeywords = [] {
    std::array<bool, kReservedWordCount + 1> structural{};
    for (const int keyword : {id::Colon, id::Semicolon, id::Begin, id::Case, id::Do, id::Else, id::End, id::Repeat,
                              id::Then, id::Try, id::Until})
        structural[static_cast<std::size_t>(keyword)] = true;
    return structural;
}();

bool IsStructuralKeyword(int id) { return StructuralKeywords[static_cast<std::size_t>(id)]; }

// A minus after these tokens is a unary minus and keeps its operand attached.
bool LeadsUnaryMinus(std::string_view token) {
    switch (token.size()) {
    case 1: return token == "=" || token == ",";
    case 2: return token == ":=" || token == "<>" || token == ">=" || token == "<=";
    case 7: return EqualsIgnoreCase(token, "DEFAULT");
    default: return false;
    }
}

}  // namespace

int ClassifyToken(FormatRun& run, std::string_view token) {
    if (token.empty()) return 0;
    RunState& state = run.State;
    const int tokenId = LookupReservedWord(token);
    state.PrevTokenLeadsUnary = state.CurTokenLeadsUnary;
    state.CurTokenLeadsUnary = LeadsUnaryMinus(token);
    state.LastId = static_cast<std::uint8_t>(tokenId);
    state.LineIds.set(static_cast<std::size_t>(tokenId));
    if (IsStructuralKeyword(tokenId)) state.LineKeywords.push_back(static_cast<std::uint8_t>(tokenId));

    // Hyphenation triggers; assembler passed through is never split, up to
    // the "end" that closes it.
    if (PassingThrough(state) && tokenId != id::End) return tokenId;
    if (run.Options.Hyphenation && run.Options.HyphenationWords.test(static_cast<std::size_t>(tokenId)) &&
        state.BracketDepth == 0) {
        if (tokenId == id::End) state.BreakAfterEnd = true;
        else state.BreakPending = true;
    }
    if (state.BreakAfterEnd && tokenId == id::Semicolon) state.BreakPending = true;
    return tokenId;
}

}  // namespace zandrel
