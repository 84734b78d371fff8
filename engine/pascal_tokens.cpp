// The Pascal token reader: one table lookup per byte, tokens as views into
// the current line, so reading allocates nothing per token.
#include "engine/pascal_tokens.h"

#include <array>
#include <cstring>

#include "engine/folded_text.h"

namespace zandrel {
namespace {

enum : std::uint8_t {
    kBlank = 1, kWordPart = 2, kDigit = 4, kHexDigit = 8, kOpener = 16, kWordStart = 32, kLoneSymbol = 64,
    kSymbolStart = 128
};

constexpr std::array<std::uint8_t, 256> MakeByteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; ++b) classes[static_cast<std::size_t>(b)] = kWordPart;
    for (const char c : std::string_view(" \t\r\n")) classes[static_cast<unsigned char>(c)] = kBlank;
    // Everything else the formatter reads as a part of a word.
    for (const char c : std::string_view("'#{}()[]*+,-./:;<=>@^")) classes[static_cast<unsigned char>(c)] = 0;
    for (int b = '0'; b <= '9'; ++b) classes[static_cast<std::size_t>(b)] |= kDigit | kHexDigit;
    for (int b = 'a'; b <= 'f'; ++b) classes[static_cast<std::size_t>(b)] |= kHexDigit;
    for (int b = 'A'; b <= 'F'; ++b) classes[static_cast<std::size_t>(b)] |= kHexDigit;
    // Where a string or comment may open: no other token holds these bytes.
    for (const char c : std::string_view("'{(/")) classes[static_cast<unsigned char>(c)] |= kOpener;
    // Bytes that start a word whatever follows them (not a digit, "$", "%", "&").
    for (std::size_t b = 0; b < 256; ++b)
        if ((classes[b] & kWordPart) && !(classes[b] & kDigit) && b != '$' && b != '%' && b != '&')
            classes[b] |= kWordStart;
    // Symbols that never begin a longer token.
    for (const char c : std::string_view(",;[]^@)=}")) classes[static_cast<unsigned char>(c)] |= kLoneSymbol;
    // Symbols that may begin a longer one ("(" and "/" may open a comment).
    for (const char c : std::string_view("(*+-./:<>")) classes[static_cast<unsigned char>(c)] |= kSymbolStart;
    return classes;
}

constexpr std::array<std::uint8_t, 256> ByteClasses = MakeByteClasses();

bool Has(char c, std::uint8_t bit) { return (ByteClasses[static_cast<unsigned char>(c)] & bit) != 0; }
bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsExponentSign(char c) { return c == '+' || c == '-'; }

// Whether text[pos] exists and has the bit.
bool HasAt(std::string_view text, std::size_t pos, std::uint8_t bit) {
    return pos < text.size() && Has(text[pos], bit);
}

std::size_t SkipWhile(std::string_view text, std::size_t pos, std::uint8_t bit) {
    while (HasAt(text, pos, bit)) ++pos;
    return pos;
}


std::uint64_t Load8(const char* bytes) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    return eight;
}

// Whether any of eight bytes equals the byte repeated in pattern.
bool AnyByteEquals(std::uint64_t eight, std::uint64_t pattern) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    const std::uint64_t x = eight ^ pattern;
    return ((x - kOnes) & ~x & (kOnes << 7)) != 0;
}

// The next byte that may open a string or comment, eight bytes at a time
// where none can.
std::size_t FindOpener(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    for (; pos + 8 <= text.size(); pos += 8) {
        const std::uint64_t eight = Load8(text.data() + pos);
        if (AnyByteEquals(eight, kOnes * '\'') || AnyByteEquals(eight, kOnes * '{') ||
            AnyByteEquals(eight, kOnes * '(') || AnyByteEquals(eight, kOnes * '/'))
            break;
    }
    while (pos < text.size() && !Has(text[pos], kOpener)) ++pos;
    return pos;
}

// Indentation comes in long runs of spaces: those go eight at a time.
std::size_t SkipBlankRun(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020u;
    while (pos + 8 <= text.size() && Load8(text.data() + pos) == kEightSpaces) pos += 8;
    return SkipWhile(text, pos, kBlank);
}

// Between tokens there is mostly one blank or none: that one is passed
// without a branch, which would go either way as often.
inline std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    if (pos < text.size()) pos += Has(text[pos], kBlank);
    return HasAt(text, pos, kBlank) ? SkipBlankRun(text, pos) : pos;
}

template <typename Predicate>
std::size_t SkipDigits(std::string_view text, std::size_t pos, Predicate isDigit) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

// Digits, a fraction only when a digit follows the point (so "1..2" is a
// range), an exponent only when digits follow the "E" and its sign.
std::size_t DecimalEnd(std::string_view text, std::size_t pos) {
    pos = SkipWhile(text, pos, kDigit);
    if (pos < text.size() && text[pos] == '.' && HasAt(text, pos + 1, kDigit)) pos = SkipWhile(text, pos + 1, kDigit);
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && IsExponentSign(text[exponent])) ++exponent;
        if (HasAt(text, exponent, kDigit)) pos = SkipWhile(text, exponent, kDigit);
    }
    return pos;
}

// End of an open string: its line end, without the line's trailing blanks,
// which no line keeps.
std::size_t OpenStringEnd(std::string_view text, std::size_t start) {
    std::size_t end = text.size();
    while (end > start + 1 && Has(text[end - 1], kBlank)) --end;
    return end;
}

bool IsTwoCharSymbol(char first, char second) {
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

// Whether rest starts with a symbol that may be longer than its first
// byte, and no comment.
bool StartsSymbol(std::string_view rest) {
    return Has(rest[0], kSymbolStart) && !rest.starts_with("(*") && !rest.starts_with("//");
}

// The length of the word or symbol that both a and b (neither empty) start
// with, or 0 where they start otherwise or with another kind of token. The
// word of b has the length of the word of a when its bytes match them (a
// byte that matches a word byte is one) and the byte after them ends it.
std::size_t SameWordOrSymbolLength(std::string_view a, std::string_view b) {
    const std::uint8_t byteClass = ByteClasses[static_cast<unsigned char>(a[0])];
    if (byteClass & kWordStart) {
        const std::size_t length = SkipWhile(a, 1, kWordPart);
        const bool same = b.size() >= length && SameFolded(a.substr(0, length), b.substr(0, length)) &&
                          !HasAt(b, length, kWordPart);
        return same ? length : 0;
    }
    if (byteClass & kLoneSymbol) return a[0] == b[0] ? 1 : 0;
    if (!StartsSymbol(a) || !StartsSymbol(b)) return 0;
    const std::size_t length = SymbolLength(a);
    return SymbolLength(b) == length && b.starts_with(a.substr(0, length)) ? length : 0;
}

}  // namespace

PascalTokenReader::PascalTokenReader(const LineSource& lines) : source_(&lines), count_(lines.Count()) {}

PascalTokenReader::PascalTokenReader(const std::vector<std::string>& lines)
    : lines_(&lines), count_(static_cast<std::int32_t>(lines.size())) {}

PascalToken PascalTokenReader::Next() {
    for (;;) {
        pos_ = SkipBlanks(line_, pos_);
        if (pos_ < line_.size()) {
            // Most tokens are words and lone symbols: those are read here.
            const std::size_t start = pos_;
            const std::uint8_t byteClass = ByteClasses[static_cast<unsigned char>(line_[start])];
            if (byteClass & kWordStart)
                return Make(PascalTokenKind::Word, start, SkipWhile(line_, start + 1, kWordPart));
            if (byteClass & kLoneSymbol) return Make(PascalTokenKind::Symbol, start, start + 1);
            return ReadToken();
        }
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
    std::string_view next;
    if (!PeekLine(next)) {
        line_ = {};
        pos_ = 0;
        lineIndex_ = count_;
        return false;
    }
    peekSlot_ ^= 1;
    peeked_ = false;
    ++lineIndex_;
    line_ = next;
    pos_ = 0;
    return true;
}

bool PascalTokenReader::AtLineEnd() {
    pos_ = SkipBlanks(line_, pos_);
    return pos_ >= line_.size();
}

bool PascalTokenReader::PeekLine(std::string_view& text) {
    if (!peeked_) {
        if (lineIndex_ + 1 >= count_) return false;
        const auto index = lineIndex_ + 1;
        if (lines_ != nullptr) {
            peekLine_ = (*lines_)[static_cast<std::size_t>(index)];
        } else {
            peekLine_ = source_->ViewLine(index, scratch_[peekSlot_]);
        }
        peeked_ = true;
    }
    text = peekLine_;
    return true;
}

void PascalTokenReader::PassLineWith(PascalTokenReader& twin) {
    if (!LoadNextLine() || !twin.LoadNextLine()) return;
    FollowLine();
    twin.pos_ = twin.line_.size();
    twin.open_ = open_;
    twin.openKind_ = openKind_;
    if (open_ != OpenComment::None && commentLine_ == lineIndex_ + 1) twin.commentLine_ = twin.lineIndex_ + 1;
}

bool PascalTokenReader::PassSameWordsAndSymbolsWith(PascalTokenReader& twin) {
    for (bool passed = false;; passed = true) {
        pos_ = SkipBlanks(line_, pos_);
        twin.pos_ = SkipBlanks(twin.line_, twin.pos_);
        if (pos_ >= line_.size() || twin.pos_ >= twin.line_.size()) return passed;
        const std::size_t length = SameWordOrSymbolLength(line_.substr(pos_), twin.line_.substr(twin.pos_));
        if (length == 0) return passed;
        pos_ += length;
        twin.pos_ += length;
    }
}

// Finds where the strings and comments of the current line start and end.
void PascalTokenReader::FollowLine() {
    while (pos_ < line_.size()) {
        if (open_ != OpenComment::None) {
            ReadCommentRest(pos_);
            continue;
        }
        pos_ = FindOpener(line_, pos_);
        if (pos_ >= line_.size()) return;
        const char next = pos_ + 1 < line_.size() ? line_[pos_ + 1] : '\0';
        switch (line_[pos_]) {
        case '\'': ReadString(pos_); break;
        case '{': OpenCommentAt(pos_, pos_ + 1, OpenComment::Brace); break;
        case '(':
            if (next == '*') OpenCommentAt(pos_, pos_ + 2, OpenComment::Paren);
            else ++pos_;
            break;
        default:  // "/"
            pos_ = next == '/' ? line_.size() : pos_ + 1;
            break;
        }
    }
}

PascalToken PascalTokenReader::ReadToken() {
    const std::size_t start = pos_;
    const char c = line_[start];
    const char next = start + 1 < line_.size() ? line_[start + 1] : '\0';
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
    case '$':
        if (Has(next, kHexDigit)) return ReadNumberOrWord(start, SkipWhile(line_, start + 1, kHexDigit));
        return ReadWord(start);
    case '%':
        if (IsBinaryDigit(next)) return ReadNumberOrWord(start, SkipDigits(line_, start + 1, IsBinaryDigit));
        return ReadWord(start);
    case '&':
        if (IsOctalDigit(next)) return ReadNumberOrWord(start, SkipDigits(line_, start + 1, IsOctalDigit));
        return ReadWord(start);
    default:
        if (Has(c, kDigit)) return ReadNumberOrWord(start, DecimalEnd(line_, start));
        if (Has(c, kWordPart)) return ReadWord(start);
        return ReadSymbol(start);
    }
}

PascalToken PascalTokenReader::ReadWord(std::size_t start) {
    return Make(PascalTokenKind::Word, start, SkipWhile(line_, start, kWordPart));
}

// A number run on into letters or other word bytes ("1st", "$DEFINE") is read
// as words, the way the formatter reads it, so letter case is not held
// against it.
PascalToken PascalTokenReader::ReadNumberOrWord(std::size_t start, std::size_t numberEnd) {
    if (HasAt(line_, numberEnd, kWordPart)) return ReadWord(start);
    return Make(PascalTokenKind::Number, start, numberEnd);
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
    if (HasAt(line_, end, kDigit)) end = SkipWhile(line_, end, kDigit);
    else if (end < line_.size() && line_[end] == '$' && HasAt(line_, end + 1, kHexDigit))
        end = SkipWhile(line_, end + 1, kHexDigit);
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
