// Result verification: both texts are read token by token and the tokens
// compared one by one. Tokens are views into the lines; only a comment or
// directive over several lines is put together, in a buffer kept for the
// next one, so nothing is allocated per token.
#include "engine/verification.h"

#include "engine/pascal_tokens.h"
#include "platform/ascii_case.h"
#include "textview/blanks.h"

namespace zandrel {
namespace {

// What of a comment or directive has to stay as it was: of a comment, every
// byte but the blanks (its lines are re-indented and its blanks carry no
// meaning); of a directive, every byte but the blanks around its line ends,
// where the line breaks stay.
void AppendKeptText(const PascalToken& piece, bool first, std::string& kept) {
    std::string_view text = piece.Text;
    if (piece.Kind == PascalTokenKind::Comment) {
        for (const char c : text)
            if (!IsBlank(c)) kept += c;
        return;
    }
    if (!first) text.remove_prefix(LeadingBlanks(text));
    if (piece.Continues) {
        while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    }
    if (!first && text.empty()) return;  // an empty line inside: only its line break counts
    if (!first) kept += '\n';
    kept += text;
}

// The kept text of the comment or directive that starts with first, read
// to its end.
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
    TokenComparison(PascalTokenReader input, PascalTokenReader result) : input_(input), result_(result) {}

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
            if (!a.Continues && !b.Continues && (a.Text == b.Text || a.Kind == PascalTokenKind::Directive))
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

// A line list as the check reads it.
std::int32_t LineCount(const LineSource& lines) { return lines.Count(); }
std::int32_t LineCount(const std::vector<std::string>& lines) { return static_cast<std::int32_t>(lines.size()); }
std::int32_t LineCount(const TStringList& lines) { return lines.Count(); }
std::string_view LineOf(const LineSource& lines, std::int32_t index, std::string& scratch) {
    return lines.ViewLine(index, scratch);
}
std::string_view LineOf(const std::vector<std::string>& lines, std::int32_t index, std::string& /*scratch*/) {
    return lines[static_cast<std::size_t>(index)];
}
std::string_view LineOf(const TStringList& lines, std::int32_t index, std::string& /*scratch*/) {
    return lines.Entry(static_cast<std::size_t>(index));
}

// The one shortcut of the check: a result equal to its source line for line
// holds its tokens. Formatted text mostly formats to itself, and comparing
// the lines costs a small part of reading their tokens (engine_bench prints
// both).
template <typename Lines>
bool SameLines(const LineSource& input, const Lines& result) {
    const std::int32_t count = input.Count();
    if (LineCount(result) != count) return false;
    std::string scratchA;
    std::string scratchB;
    for (std::int32_t i = 0; i < count; ++i)
        if (input.ViewLine(i, scratchA) != LineOf(result, i, scratchB)) return false;
    return true;
}

template <typename Lines>
VerificationResult Verify(const LineSource& input, const Lines& result) {
    if (SameLines(input, result)) return {};
    return TokenComparison(PascalTokenReader(input), PascalTokenReader(result)).Run();
}

}  // namespace

VerificationResult VerifyResult(const LineSource& input, const std::vector<std::string>& result) {
    return Verify(input, result);
}

VerificationResult VerifyResult(const LineSource& input, const LineSource& result) { return Verify(input, result); }

VerificationResult VerifyResult(const LineSource& input, const TStringList& result) { return Verify(input, result); }

VerificationResult VerifyTokens(const LineSource& input, const TStringList& result) {
    return TokenComparison(PascalTokenReader(input), PascalTokenReader(result)).Run();
}

}  // namespace zandrel
