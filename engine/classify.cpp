// Classification of finished tokens: the id of the reserved word or separator
// a token equals, and the per-line memory of tokens and keywords.
#include <array>

#include "engine/format_run.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

static_assert(kReservedWordCount < 128, "every id fits a TokenIdSet");

// What the rules ask of a token with an id, in a table by id.
enum TokenTraits : std::uint8_t {
    kStructural = 1,  // one of the keywords the line's indentation rules look back on
    kLeadsUnary = 2,  // a minus after it is a unary minus and keeps its operand attached
};

constexpr std::array<std::uint8_t, kReservedWordCount + 1> TraitsById = [] {
    std::array<std::uint8_t, kReservedWordCount + 1> traits{};
    for (const int keyword : {id::Colon, id::Semicolon, id::Begin, id::Case, id::Do, id::Else, id::End, id::Repeat,
                              id::Then, id::Try, id::Until})
        traits[static_cast<std::size_t>(keyword)] |= kStructural;
    for (const int separator : {id::Equals, id::Comma}) traits[static_cast<std::size_t>(separator)] |= kLeadsUnary;
    return traits;
}();

// The tokens without an id that a unary minus may follow.
bool OtherTokenLeadsUnaryMinus(std::string_view token) {
    switch (token.size()) {
    case 2:
        switch (token[1]) {
        case '=': return token[0] == ':' || token[0] == '>' || token[0] == '<';
        case '>': return token[0] == '<';
        default: return false;
        }
    case 7: return EqualsIgnoreCase(token, "DEFAULT");
    default: return false;
    }
}

}  // namespace

int ClassifyToken(FormatRun& run, std::string_view token) {
    if (token.empty()) return 0;
    RunState& state = run.State;
    const int tokenId = LookupReservedWord(token);
    const std::uint8_t traits = TraitsById[static_cast<std::size_t>(tokenId)];
    state.PrevTokenLeadsUnary = state.CurTokenLeadsUnary;
    state.CurTokenLeadsUnary = (traits & kLeadsUnary) != 0 || (tokenId == 0 && OtherTokenLeadsUnaryMinus(token));
    state.LastId = static_cast<std::uint8_t>(tokenId);
    state.LineIds.Add(tokenId);
    if ((traits & kStructural) != 0) state.LineKeywords.Add(static_cast<std::uint8_t>(tokenId));

    // Hyphenation triggers (without hyphenation no break is ever pending);
    // assembler passed through is never split, up to the "end" that closes it.
    if (!run.Options.Hyphenation) return tokenId;
    if (PassingThrough(state) && tokenId != id::End) return tokenId;
    if (run.Options.HyphenationWords.test(static_cast<std::size_t>(tokenId)) && state.BracketDepth == 0) {
        if (tokenId == id::End) state.BreakAfterEnd = true;
        else state.BreakPending = true;
    }
    if (state.BreakAfterEnd && tokenId == id::Semicolon) state.BreakPending = true;
    return tokenId;
}

}  // namespace zandrel
