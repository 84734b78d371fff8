// Result verification: both texts are read token by token and the tokens
// compared one by one. Tokens are views into the lines; only a comment or
// directive over several lines is put together, in a buffer kept for the
// next one, so nothing is allocated per token.
#include "engine/verification.h"

#include "engine/pascal_tokens.h"
#include "platform/line_list_view.h"
#include "platform/ascii_case.h"
#include "textview/blanks.h"

namespace zandrel {
namespace {

// What of a token over lines has to stay as it was: of a comment, every
// byte but the blanks (its lines are re-indented and its blanks carry no
// meaning); of a directive, every byte but the blanks around its line ends,
// where the line breaks stay; of a string, every byte and line break.
void AppendKeptText(const PascalToken& piece, bool first, std::string& kept) {
    std::string_view text = piece.Text;
    switch (piece.Kind) {
    case PascalTokenKind::Comment:
        for (const char c : text)
            if (!IsBlank(c)) kept += c;
        return;
    case PascalTokenKind::Directive:
        if (!first) text.remove_prefix(LeadingBlanks(text));
        if (piece.Continues) {
            while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
        }
        if (!first && text.empty()) return;  // an empty line inside: only its line break counts
        break;
    default: break;
    }
    if (!first) kept += '\n';
    kept += text;
}

// The kept text of the token over lines that starts with first, read to
// its end.
void ReadKeptText(PascalTokenReader& reader, const PascalToken& first, std::string& kept) {
    kept.clear();
    AppendKeptText(first, true, kept);
    for (bool continues = first.Continues; continues;) {
        const PascalToken piece = reader.Next();
        AppendKeptText(piece, false, kept);
        continues = piece.Continues;
    }
}

// Words are equal ignoring ASCII letter case.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

class TokenComparison {
public:
    TokenComparison(const LineSource& input, const LineSource& result) : input_(input), result_(result) {}

    VerificationResult Run() {
        for (;;) {
            const PascalToken a = input_.Next();
            const PascalToken b = result_.Next();
            if (a.Kind == PascalTokenKind::End && b.Kind == PascalTokenKind::End) return {};
            if (!Same(a, b)) return VerificationResult{false, a.Line, b.Line};
        }
    }

private:
    bool Same(const PascalToken& a, const PascalToken& b) {
        if (a.Kind != b.Kind) return false;
        switch (a.Kind) {
        case PascalTokenKind::Word: return SameWord(a.Text, b.Text);
        case PascalTokenKind::Comment:
        case PascalTokenKind::Directive:
        case PascalTokenKind::String:
            if (!a.Continues && !b.Continues && (a.Text == b.Text || a.Kind != PascalTokenKind::Comment))
                return a.Text == b.Text;
            ReadKeptText(input_, a, keptA_);
            ReadKeptText(result_, b, keptB_);
            return keptA_ == keptB_;
        default: return a.Text == b.Text;
        }
    }

    PascalTokenReader input_;
    PascalTokenReader result_;
    std::string keptA_;
    std::string keptB_;
};

// The one shortcut of the check: a result equal to its source line for line
// holds its tokens. Formatted text mostly formats to itself, and comparing
// the lines costs a small part of reading their tokens (engine_bench prints
// both).
bool SameLines(const LineSource& input, const LineSource& result) {
    const std::int32_t count = input.Count();
    if (result.Count() != count) return false;
    std::string scratchA;
    std::string scratchB;
    for (std::int32_t i = 0; i < count; ++i)
        if (input.ViewLine(i, scratchA) != result.ViewLine(i, scratchB)) return false;
    return true;
}

VerificationResult Verify(const LineSource& input, const LineSource& result) {
    if (SameLines(input, result)) return {};
    return TokenComparison(input, result).Run();
}

}  // namespace

VerificationResult VerifyResult(const LineSource& input, const std::vector<std::string>& result) {
    return Verify(input, LineListView(result));
}

VerificationResult VerifyResult(const LineSource& input, const LineSource& result) { return Verify(input, result); }

VerificationResult VerifyResult(const LineSource& input, const TStringList& result) {
    return Verify(input, LineListView(result));
}

VerificationResult VerifyTokens(const LineSource& input, const TStringList& result) {
    return TokenComparison(input, LineListView(result)).Run();
}

}  // namespace zandrel
