// Result verification: both texts are read side by side in one pass, most
// of them without making tokens; tokens are compared as views, so nothing is
// allocated per token.
#include "engine/verification.h"

#include "engine/pascal_tokens.h"
#include "platform/ascii_case.h"
#include "textview/blanks.h"

namespace zandrel {
namespace {

// The unread text of one comment or directive, piece after piece.
class CommentCursor {
public:
    CommentCursor(PascalTokenReader& reader, const PascalToken& first)
        : reader_(reader), continues_(first.Continues), rest_(first.Text) {}

    // False once the comment has no text left; reads its next pieces as needed.
    bool Refill() {
        while (rest_.empty()) {
            if (!continues_) return false;
            const PascalToken piece = reader_.Next();
            continues_ = piece.Continues;
            rest_ = piece.Text;
        }
        return true;
    }
    // False when only blanks are left. A re-indented comment line starts
    // with a run of them: it is passed at once.
    bool SkipBlanks() {
        while (Refill()) {
            rest_.remove_prefix(LeadingBlanks(rest_));
            if (!rest_.empty()) return true;
        }
        return false;
    }
    std::string_view Rest() const { return rest_; }
    void Drop(std::size_t count) { rest_.remove_prefix(count); }

private:
    PascalTokenReader& reader_;
    bool continues_;
    std::string_view rest_;
};

// Reads both comments to their ends (or to the first difference). Equal
// bytes are passed together, blanks or not; only where the texts part does
// a blank on either side need skipping.
bool SameCommentText(PascalTokenReader& inputReader, const PascalToken& input, PascalTokenReader& resultReader,
                     const PascalToken& result) {
    CommentCursor a(inputReader, input);
    CommentCursor b(resultReader, result);
    for (;;) {
        if (!a.Refill()) return !b.SkipBlanks();
        if (!b.Refill()) return !a.SkipBlanks();
        const std::size_t common = CommonPrefixLength(a.Rest(), b.Rest());
        a.Drop(common);
        b.Drop(common);
        if (a.Rest().empty() || b.Rest().empty()) continue;
        const bool blankA = IsBlank(a.Rest().front());
        const bool blankB = IsBlank(b.Rest().front());
        if (!blankA && !blankB) return false;
        if (blankA) a.SkipBlanks();
        if (blankB) b.SkipBlanks();
    }
}

// Words are equal ignoring ASCII letter case; most are equal as written.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool SameToken(PascalTokenReader& inputReader, const PascalToken& input, PascalTokenReader& resultReader,
               const PascalToken& result) {
    if (input.Kind != result.Kind) return false;
    switch (input.Kind) {
    case PascalTokenKind::Word: return SameWord(input.Text, result.Text);
    case PascalTokenKind::Comment:
    case PascalTokenKind::Directive: return SameCommentText(inputReader, input, resultReader, result);
    default: return input.Text == result.Text;
    }
}

// Whether two lines are equal but for the blanks at their ends.
bool SameButForEndBlanks(std::string_view a, std::string_view b) {
    while (!a.empty() && IsBlank(a.back())) a.remove_suffix(1);
    while (!b.empty() && IsBlank(b.back())) b.remove_suffix(1);
    const std::size_t leadA = LeadingBlanks(a);
    const std::size_t leadB = LeadingBlanks(b);
    return a.size() - leadA == b.size() - leadB && a.substr(leadA) == b.substr(leadB);
}

// Many lines come out as they went in but for their indentation, and all of
// them when formatted text is formatted again. Lines equal but for the blanks
// at their ends hold the same tokens when both readers start them in the same
// state. They do after equal tokens (a comment compared is read to its end on
// both sides), and still do after passing such lines: so these lines are
// passed over without making their tokens.
void PassEqualLines(PascalTokenReader& input, PascalTokenReader& result) {
    std::string_view a;
    std::string_view b;
    while (input.AtLineEnd() && result.AtLineEnd() && input.PeekLine(a) && result.PeekLine(b) &&
           SameButForEndBlanks(a, b)) {
        input.PassLineWith(result);
    }
}

VerificationResult CompareTokens(PascalTokenReader input, PascalTokenReader result) {
    for (;;) {
        // Most text reads alike on both sides and is passed without making
        // tokens; where it does not, tokens are compared one by one. Equal
        // lines are passed only where both readers are at a line end;
        // before a pair of equal words or symbols, neither is.
        input.PassSameTextWith(result);
        input.PassSameWordsAndSymbolsWith(result);
        PassEqualLines(input, result);
        if (input.PassSameWordsAndSymbolsWith(result)) continue;
        const PascalToken a = input.Next();
        const PascalToken b = result.Next();
        if (a.Kind == PascalTokenKind::End && b.Kind == PascalTokenKind::End) return {};
        if (!SameToken(input, a, result, b)) return VerificationResult{false, a.Line, b.Line};
    }
}

}  // namespace

VerificationResult VerifyResult(const LineSource& input, const std::vector<std::string>& result) {
    return CompareTokens(PascalTokenReader(input), PascalTokenReader(result));
}

VerificationResult VerifyResult(const LineSource& input, const LineSource& result) {
    return CompareTokens(PascalTokenReader(input), PascalTokenReader(result));
}

VerificationResult VerifyResult(const LineSource& input, const TStringList& result) {
    return CompareTokens(PascalTokenReader(input), PascalTokenReader(result));
}

}  // namespace zandrel
