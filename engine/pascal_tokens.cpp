// The Pascal token reader: one table lookup per byte, tokens as views into
// the current line, so reading allocates nothing per token.
#include "engine/pascal_tokens.h"

#include <array>
#include <cstring>

#include "engine/pascal_numbers.h"
#include "textview/text_encoding.h"

namespace zandrel {
namespace {

enum : std::uint8_t { kBlank = 1, kWordPart = 2, kWordStart = 4 };

constexpr std::array<std::uint8_t, 256> MakeByteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) classes[static_cast<std::size_t>(b)] = kWordPart | kWordStart;
    for (const char c : std::string_view(" \t\r\n")) classes[static_cast<unsigned char>(c)] = kBlank;
    // Everything else the formatter reads as a part of a word (a backquote
    // too, where it opens no literal).
    for (const char c : std::string_view("'#{}()[]*+,-./:;<=>@^`")) classes[static_cast<unsigned char>(c)] = 0;
    // Parts of words that may start a number instead.
    for (const char c : std::string_view("0123456789$%&")) classes[static_cast<unsigned char>(c)] = kWordPart;
    return classes;
}

constexpr std::array<std::uint8_t, 256> ByteClasses = MakeByteClasses();

constexpr bool Has(char c, std::uint8_t bit) { return (ByteClasses[static_cast<unsigned char>(c)] & bit) != 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether text[pos] exists and has the bit.
bool HasAt(std::string_view text, std::size_t pos, std::uint8_t bit) { return pos < text.size() && Has(text[pos], bit); }

std::size_t SkipWhile(std::string_view text, std::size_t pos, std::uint8_t bit) {
    while (HasAt(text, pos, bit)) ++pos;
    return pos;
}

template <typename Predicate>
std::size_t SkipDigits(std::string_view text, std::size_t pos, Predicate isDigit) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

// End of an open string: its line end, without the line's trailing blanks,
// which no line keeps.
std::size_t OpenStringEnd(std::string_view text, std::size_t start) {
    std::size_t end = text.size();
    while (end > start + 1 && Has(text[end - 1], kBlank)) --end;
    return end;
}

constexpr bool IsTwoCharSymbol(char first, char second) {
    switch (first) {
    case ':': return second == '=';
    case '<': return second == '=' || second == '>' || second == '<';
    case '>': return second == '=' || second == '>' || second == '<';
    case '.': return second == '.' || second == ')';
    case '(': return second == '.';
    case '*': return second == '*' || second == '=';
    case '+': case '-': case '/': return second == '=';
    case '@': return second == '@';
    default: return false;
    }
}

// The length of the symbol that rest starts with.
std::size_t SymbolLength(std::string_view rest) {
    // The "..." of variable argument lists: "...)" is not ".." and ".)".
    if (rest.starts_with("...")) return 3;
    return rest.size() >= 2 && IsTwoCharSymbol(rest[0], rest[1]) ? 2 : 1;
}

}  // namespace

PascalTokenReader::PascalTokenReader(const LineSource& lines) : lines_(lines), count_(lines.Count()), literals_(lines) {}

PascalToken PascalTokenReader::Next() {
    for (;;) {
        pos_ = SkipWhile(line_, pos_, kBlank);
        if (pos_ < line_.size()) return ReadToken();
        if (!LoadNextLine()) {
            if (open_ == Open::None) return PascalToken{PascalTokenKind::End, {}, count_ + 1, false};
            // A comment left open ends with the lines, in an empty last piece.
            open_ = Open::None;
            return Make(openKind_, 0, 0);
        }
        if (open_ == Open::Literal) return ReadLiteralRest();
        if (open_ != Open::None) return ReadCommentRest(0);
    }
}

bool PascalTokenReader::LoadNextLine() {
    pos_ = 0;
    if (lineIndex_ + 1 >= count_) {
        line_ = {};
        lineIndex_ = count_;
        return false;
    }
    line_ = lines_.ViewLine(++lineIndex_, scratch_);
    return true;
}

PascalToken PascalTokenReader::ReadToken() {
    const std::size_t start = pos_;
    const char c = line_[start];
    const char next = start + 1 < line_.size() ? line_[start + 1] : '\0';
    // A byte order mark in front of the text is a token of its own.
    if (start == 0 && lineIndex_ == 0 && line_.starts_with(kUtf8ByteOrderMark))
        return Make(PascalTokenKind::Symbol, 0, kUtf8ByteOrderMark.size());
    if (Has(c, kWordStart)) return ReadWord(start);
    switch (c) {
    case '\'': return ReadString(start);
    case kBackquote: {
        std::size_t length = 0;
        LiteralEnd end;
        if (LiteralOpensAt(start, length, end)) return ReadLiteral(start, length, end);
        return ReadWord(start);
    }
    case '#': return ReadCharacter(start);
    case '{': return OpenCommentAt(start, start + 1, Open::Brace);
    case '(':
        if (next == '*') return OpenCommentAt(start, start + 2, Open::Paren);
        return ReadSymbol(start);
    case '/':
        if (next == '/') {
            openLine_ = lineIndex_ + 1;
            return Make(PascalTokenKind::Comment, start, line_.size());
        }
        return ReadSymbol(start);
    default:
        if (!Has(c, kWordPart)) return ReadSymbol(start);
        // A number run on into letters or other word bytes ("1st",
        // "$DEFINE") is read as a word, the way the formatter reads it, so
        // letter case is not held against it.
        const std::size_t length = NumberLength(line_.substr(start));
        if (length == 0 || HasAt(line_, start + length, kWordPart)) return ReadWord(start);
        return Make(PascalTokenKind::Number, start, start + length);
    }
}

PascalToken PascalTokenReader::ReadWord(std::size_t start) {
    std::size_t end = SkipWhile(line_, start + 1, kWordPart);
    // A backquote that opens no literal is one more byte of the word.
    std::size_t length = 0;
    LiteralEnd literal;
    while (end < line_.size() && line_[end] == kBackquote && !LiteralOpensAt(end, length, literal))
        end = SkipWhile(line_, end + 1, kWordPart);
    return Make(PascalTokenKind::Word, start, end);
}

bool PascalTokenReader::LiteralOpensAt(std::size_t at, std::size_t& openerLength, LiteralEnd& end) {
    openerLength = MultiLineStrings::OpenerLength(line_, at);
    return openerLength != 0 && literals_.FindEnd(lineIndex_, line_, at, openerLength, end);
}

PascalToken PascalTokenReader::ReadString(std::size_t start) {
    std::size_t openerLength = 0;
    LiteralEnd end;
    if (LiteralOpensAt(start, openerLength, end)) return ReadLiteral(start, openerLength, end);
    std::size_t pos = start + 1;
    for (;;) {
        const void* quote = pos < line_.size() ? std::memchr(line_.data() + pos, '\'', line_.size() - pos) : nullptr;
        if (quote == nullptr) return Make(PascalTokenKind::String, start, OpenStringEnd(line_, start));
        pos = static_cast<std::size_t>(static_cast<const char*>(quote) - line_.data()) + 1;
        if (pos >= line_.size() || line_[pos] != '\'') return Make(PascalTokenKind::String, start, pos);
        ++pos;  // a doubled quote stands for one quote inside the string
    }
}

// The first piece of a literal that may run over lines: all of it when it
// closes on its own line; else its quotes, or for a backquote the rest of
// the line, blanks and all.
PascalToken PascalTokenReader::ReadLiteral(std::size_t start, std::size_t openerLength, const LiteralEnd& end) {
    if (end.Line == lineIndex_) return Make(PascalTokenKind::String, start, end.End);
    open_ = Open::Literal;
    openKind_ = PascalTokenKind::String;
    openLine_ = lineIndex_ + 1;
    literalEnd_ = end;
    const std::size_t pieceEnd = line_[start] == kBackquote ? line_.size() : start + openerLength;
    return Make(PascalTokenKind::String, start, pieceEnd, true);
}

// A later line of a literal: the whole line, up to its closing delimiter on
// its last line.
PascalToken PascalTokenReader::ReadLiteralRest() {
    if (lineIndex_ < literalEnd_.Line) return Make(PascalTokenKind::String, 0, line_.size(), true);
    const PascalToken last = Make(PascalTokenKind::String, 0, literalEnd_.End);
    open_ = Open::None;
    return last;
}
PascalToken PascalTokenReader::ReadCharacter(std::size_t start) {
    std::size_t end = start + 1;
    if (end < line_.size() && IsDigit(line_[end])) end = SkipDigits(line_, end, IsDigit);
    else if (end + 1 < line_.size() && line_[end] == '$' && IsHexDigit(line_[end + 1]))
        end = SkipDigits(line_, end + 1, IsHexDigit);
    // A lone "#", or one before a word such as "#13abc": the "#" stands alone.
    if (end == start + 1 || HasAt(line_, end, kWordPart)) return Make(PascalTokenKind::Symbol, start, start + 1);
    return Make(PascalTokenKind::Character, start, end);
}

PascalToken PascalTokenReader::ReadSymbol(std::size_t start) {
    return Make(PascalTokenKind::Symbol, start, start + SymbolLength(line_.substr(start)));
}

PascalToken PascalTokenReader::OpenCommentAt(std::size_t start, std::size_t bodyStart, Open kind) {
    open_ = kind;
    openLine_ = lineIndex_ + 1;
    const bool directive = bodyStart < line_.size() && line_[bodyStart] == '$';
    openKind_ = directive ? PascalTokenKind::Directive : PascalTokenKind::Comment;
    pos_ = bodyStart;
    return ReadCommentRest(start);
}

// The comment from pos_ up to its closing delimiter, or to the line end when
// it closes on a later line. Nothing nests: "{" inside "(* *)" is text.
PascalToken PascalTokenReader::ReadCommentRest(std::size_t start) {
    const char closer = open_ == Open::Brace ? '}' : '*';
    std::size_t pos = pos_;
    while (pos < line_.size()) {
        const void* hit = std::memchr(line_.data() + pos, closer, line_.size() - pos);
        if (hit == nullptr) break;
        pos = static_cast<std::size_t>(static_cast<const char*>(hit) - line_.data()) + 1;
        if (open_ == Open::Paren) {
            if (pos >= line_.size() || line_[pos] != ')') continue;
            ++pos;
        }
        open_ = Open::None;
        return Make(openKind_, start, pos);
    }
    return Make(openKind_, start, line_.size(), true);
}

PascalToken PascalTokenReader::Make(PascalTokenKind kind, std::size_t start, std::size_t end, bool continues) {
    pos_ = end;
    // Every piece of a token over lines, and every comment, tells the line
    // it opens on.
    const bool opened = kind == PascalTokenKind::Comment || kind == PascalTokenKind::Directive ||
                        open_ == Open::Literal || continues;
    const std::string_view text(line_.data() + start, end - start);
    return PascalToken{kind, text, opened ? openLine_ : lineIndex_ + 1, continues};
}

}  // namespace zandrel
