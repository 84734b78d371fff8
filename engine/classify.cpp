// Classification of finished tokens: the id of the reserved word or separator
// a token equals, and the per-line memory of tokens and keywords.
#include "engine/format_run.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

bool IsStructuralKeyword(int id) {
    switch (id) {
    case id::Colon: case id::Semicolon: case id::Begin: case id::Case: case id::Do: case id::Else:
    case id::End: case id::Repeat: case id::Then: case id::Try: case id::Until:
        return true;
    default:
        return false;
    }
}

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
