// The Pascal token reader: one table lookup per byte, tokens as views into
// the current line, so reading allocates nothing per token.
#include "engine/pascal_tokens.h"

#include <array>
#include <cstring>

#include "engine/pascal_numbers.h"

namespace zandrel {
namespace {

enum : std::uint8_t { kBlank = 1, kWordPart = 2, kWordStart = 4 };

constexpr std::array<std::uint8_t, 256> MakeByteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) classes[static_cast<std::size_t>(b)] = kWordPart | kWordStart;
    for (const char c : std::string_view(" \t\r\n")) classes[static_cast<unsigned char>(c)] = kBlank;
    // Everything else the formatter reads as a part of a word.
    for (const char c : std::string_view("'#{}()[]*+,-./:;<=>@^")) classes[static_cast<unsigned char>(c)] = 0;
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
    case '<': return second == '=' || second == '>';
    case '>': return second == '=';
    case '.': return second == '.' || second == ')';
    case '(': return second == '.';
    case '*': return second == '*' || second == '=';
    case '+': case '-': case '/': return second == '=';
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

PascalTokenReader::PascalTokenReader(const LineSource& lines) : source_(&lines), count_(lines.Count()) {}

PascalTokenReader::PascalTokenReader(const std::vector<std::string>& lines)
    : lines_(&lines), count_(static_cast<std::int32_t>(lines.size())) {}

PascalTokenReader::PascalTokenReader(const TStringList& lines) : list_(&lines), count_(lines.Count()) {}

PascalToken PascalTokenReader::Next() {
    for (;;) {
        pos_ = SkipWhile(line_, pos_, kBlank);
        if (pos_ < line_.size()) return ReadToken();
        if (!LoadNextLine()) {
            if (open_ == OpenComment::None) return PascalToken{PascalTokenKind::End, {}, count_ + 1, false};
            // A comment left open ends with the lines, in an empty last piece.
            open_ = OpenComment::None;
            return Make(openKind_, 0, 0);
        }
        if (open_ != OpenComment::None) return ReadCommentRest(0);
    }
}

bool PascalTokenReader::LoadNextLine() {
    pos_ = 0;
    if (lineIndex_ + 1 >= count_) {
        line_ = {};
        lineIndex_ = count_;
        return false;
    }
    line_ = LineAt(++lineIndex_);
    return true;
}

std::string_view PascalTokenReader::LineAt(std::int32_t index) {
    if (list_ != nullptr) return list_->Entry(static_cast<std::size_t>(index));
    if (lines_ != nullptr) return (*lines_)[static_cast<std::size_t>(index)];
    return source_->ViewLine(index, scratch_);
}

PascalToken PascalTokenReader::ReadToken() {
    const std::size_t start = pos_;
    const char c = line_[start];
    const char next = start + 1 < line_.size() ? line_[start + 1] : '\0';
    if (Has(c, kWordStart)) return ReadWord(start);
    switch (c) {
    case '\'': return ReadString(start);
    case '#': return ReadCharacter(start);
    case '{': return OpenCommentAt(start, start + 1, OpenComment::Brace);
    case '(':
        if (next == '*') return OpenCommentAt(start, start + 2, OpenComment::Paren);
        return ReadSymbol(start);
    case '/':
        if (next == '/') {
            commentLine_ = lineIndex_ + 1;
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
    return Make(PascalTokenKind::Word, start, SkipWhile(line_, start + 1, kWordPart));
}

PascalToken PascalTokenReader::ReadString(std::size_t start) {
    std::size_t pos = start + 1;
    for (;;) {
        const void* quote = pos < line_.size() ? std::memchr(line_.data() + pos, '\'', line_.size() - pos) : nullptr;
        if (quote == nullptr) return Make(PascalTokenKind::String, start, OpenStringEnd(line_, start));
        pos = static_cast<std::size_t>(static_cast<const char*>(quote) - line_.data()) + 1;
        if (pos >= line_.size() || line_[pos] != '\'') return Make(PascalTokenKind::String, start, pos);
        ++pos;  // a doubled quote stands for one quote inside the string
    }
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

PascalToken PascalTokenReader::OpenCommentAt(std::size_t start, std::size_t bodyStart, OpenComment kind) {
    open_ = kind;
    commentLine_ = lineIndex_ + 1;
    const bool directive = bodyStart < line_.size() && line_[bodyStart] == '$';
    openKind_ = directive ? PascalTokenKind::Directive : PascalTokenKind::Comment;
    pos_ = bodyStart;
    return ReadCommentRest(start);
}

// The comment from pos_ up to its closing delimiter, or to the line end when
// it closes on a later line. Nothing nests: "{" inside "(* *)" is text.
PascalToken PascalTokenReader::ReadCommentRest(std::size_t start) {
    const char closer = open_ == OpenComment::Brace ? '}' : '*';
    std::size_t pos = pos_;
    while (pos < line_.size()) {
        const void* hit = std::memchr(line_.data() + pos, closer, line_.size() - pos);
        if (hit == nullptr) break;
        pos = static_cast<std::size_t>(static_cast<const char*>(hit) - line_.data()) + 1;
        if (open_ == OpenComment::Paren) {
            if (pos >= line_.size() || line_[pos] != ')') continue;
            ++pos;
        }
        open_ = OpenComment::None;
        return Make(openKind_, start, pos);
    }
    return Make(openKind_, start, line_.size(), true);
}

PascalToken PascalTokenReader::Make(PascalTokenKind kind, std::size_t start, std::size_t end, bool continues) {
    pos_ = end;
    const bool comment = kind == PascalTokenKind::Comment || kind == PascalTokenKind::Directive;
    const std::string_view text(line_.data() + start, end - start);
    return PascalToken{kind, text, comment ? commentLine_ : lineIndex_ + 1, continues};
}

}  // namespace zandrel
