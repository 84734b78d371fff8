// The Pascal token reader: one table lookup per byte, tokens as views into
// the current line, so reading allocates nothing per token.
#include "engine/pascal_tokens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/folded_text.h"
#include "engine/sixteen_bytes.h"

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

constexpr bool Has(char c, std::uint8_t bit) { return (ByteClasses[static_cast<unsigned char>(c)] & bit) != 0; }
bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
constexpr bool IsExponentSign(char c) { return c == '+' || c == '-'; }

// Whether text[pos] exists and has the bit.
constexpr bool HasAt(std::string_view text, std::size_t pos, std::uint8_t bit) {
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

// The byte, 0 to 7 in memory order, of the lowest set bit's byte.
std::size_t FirstSetByte(std::uint64_t bits) {
    const int zeros = std::endian::native == std::endian::little ? std::countr_zero(bits) : std::countl_zero(bits);
    return static_cast<std::size_t>(zeros) / 8;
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

// Indentation comes in long runs of spaces: those go eight at a time, and
// in the eight that end them the first other byte is found at once.
[[gnu::always_inline]] inline std::size_t SkipBlankRun(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020u;
    for (; pos + 8 <= text.size(); pos += 8) {
        const std::uint64_t others = Load8(text.data() + pos) ^ kEightSpaces;
        if (others != 0) return SkipWhile(text, pos + FirstSetByte(others), kBlank);
    }
    return SkipWhile(text, pos, kBlank);
}

// The indentation of a line: mostly less than sixteen bytes, all spaces.
[[gnu::always_inline]] inline std::size_t SkipIndentation(std::string_view line) {
#if defined(__SSE2__)
    const std::size_t pos = sixteen::LeadingSpaces16(line);
    return HasAt(line, pos, kBlank) ? SkipBlankRun(line, pos) : pos;
#else
    return SkipBlankRun(line, 0);
#endif
}

// Where text[pos] is a blank, mostly the only one, or the end.
inline std::size_t SkipBlanksAfterOne(std::string_view text, std::size_t pos) {
    if (pos == text.size()) return pos;
    ++pos;
    return HasAt(text, pos, kBlank) ? SkipBlankRun(text, pos) : pos;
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

#if !defined(__SSE2__)
// Without sixteen-byte blocks, stops are looked for eight bytes at a time.
// The top bit of each of eight bytes that is zero, and no other bit.
std::uint64_t ZeroBytes(std::uint64_t eight) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((eight & kLow7) + kLow7) | eight | kLow7);
}

// The top bit of each of the eight bytes at a that differs from the byte at
// b or may open a string or comment.
std::uint64_t StopBytes(const char* a, const char* b) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    const std::uint64_t x = Load8(a);
    const std::uint64_t openers = ZeroBytes(x ^ (kOnes * '\'')) | ZeroBytes(x ^ (kOnes * '{')) |
                                  ZeroBytes(x ^ (kOnes * '(')) | ZeroBytes(x ^ (kOnes * '/'));
    return openers | (~ZeroBytes(x ^ Load8(b)) & (kOnes << 7));
}
#endif

constexpr std::size_t kNotHere = std::string_view::npos;
constexpr std::size_t kLinesAhead = 8;

#if defined(__SSE2__)
// For each of the sixteen bytes at a, one byte: all ones where it may
// open a string or comment. "(" and "/" open comments only before "*" and
// "/"; the last of the sixteen, whose next byte is not looked at, always may.
[[gnu::always_inline]] inline __m128i OpenerBytes16(__m128i x) {
    const auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    const __m128i next = _mm_srli_si128(x, 1);
    const __m128i parens = is(x, '(');
    const __m128i slashes = is(x, '/');
    const __m128i last = _mm_set_epi8(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i comments = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(parens, is(next, '*')), _mm_and_si128(slashes, is(next, '/'))),
        _mm_and_si128(_mm_or_si128(parens, slashes), last));
    return _mm_or_si128(_mm_or_si128(is(x, '\''), is(x, '{')), comments);
}

// For sixteen bytes x of one text and y of the other, one bit each where
// they differ or x may open a string or comment.
[[gnu::always_inline]] inline unsigned StopBits16(__m128i x, __m128i y) {
    const __m128i same = _mm_cmpeq_epi8(x, y);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(OpenerBytes16(x), same))) ^ 0xFFFFu;
}

// The same, but letters of other case do not stop: cases tells where they are.
[[gnu::always_inline]] inline unsigned StopBits16(__m128i x, __m128i y, unsigned& cases) {
    const __m128i letters = sixteen::Letters(x);
    const __m128i otherCase = _mm_and_si128(_mm_cmpeq_epi8(_mm_xor_si128(x, y), _mm_set1_epi8(0x20)), letters);
    const __m128i alike = _mm_or_si128(_mm_cmpeq_epi8(x, y), otherCase);
    cases = static_cast<unsigned>(_mm_movemask_epi8(otherCase));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(OpenerBytes16(x), alike))) ^ 0xFFFFu;
}
#endif

// Letter case may differ in words only. Of the places pos + i for the bits i
// of cases, where a holds a letter of the other case than b, the first that
// is in no word, or kNotHere. a reads as b, but for letter case, from code
// on, outside strings and comments, and code starts a token.
std::size_t FirstCaseOutsideWords(std::string_view a, std::size_t code, std::size_t pos, unsigned cases) {
    while (cases != 0) {
        const std::size_t at = pos + static_cast<std::size_t>(std::countr_zero(cases));
        std::size_t start = at;
        while (start > code && Has(a[start - 1], kWordPart)) --start;
        // Numbers and character constants, whose letters keep their case,
        // do not start with a byte that starts words.
        if (!Has(a[start], kWordStart)) return at;
        cases &= cases + (cases & (0u - cases));  // the letters next to it are in its word
    }
    return kNotHere;
}

// Whether c and d are the same ASCII letter in other case.
inline bool OtherCaseLetters(char c, char d) {
    return (c ^ d) == 0x20 && static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

// The first place from pos on where a and b differ or a holds a byte that
// may open a string or comment; the length of the shorter where none does.
// Letters of words that differ in case only are passed where sixteen bytes
// are looked at together. From pos on, a and b are outside strings and
// comments, and pos starts a token.
[[gnu::always_inline]] inline std::size_t NextStop(std::string_view a, std::string_view b, std::size_t pos) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
#if defined(__SSE2__)
    const std::size_t code = pos;
    for (;;) {
        // Sixteen bytes are read whether or not the shorter text ends among
        // them, or at pos even: its end is one more stop. A branch on where
        // it ends would go either way as often.
        const std::size_t left = n - pos;
        const __m128i x = sixteen::LoadPast(a.data() + pos);
        const __m128i y = sixteen::LoadPast(b.data() + pos);
        const unsigned past = (0xFFFFu << std::min<std::size_t>(left, 16)) & 0xFFFFu;
        unsigned stops = StopBits16(x, y) | past;
        if (stops != 0) {
            const std::size_t at = pos + static_cast<std::size_t>(std::countr_zero(stops));
            // Most stops are no letters of other case: those are looked at
            // again only where one is.
            if (at == n || !OtherCaseLetters(a[at], b[at])) return at;
            unsigned cases = 0;
            stops = StopBits16(x, y, cases) | past;
            cases &= (stops & (0u - stops)) - 1;  // those before the first stop
            if (cases != 0) {
                const std::size_t outside = FirstCaseOutsideWords(a, code, pos, cases);
                if (outside != kNotHere) return outside;
            }
            if (stops != 0) return pos + static_cast<std::size_t>(std::countr_zero(stops));
        }
        pos += 16;
    }
#else
    for (; pos + 8 <= n; pos += 8) {
        const std::uint64_t stops = StopBytes(a.data() + pos, b.data() + pos);
        if (stops != 0) return pos + FirstSetByte(stops);
    }
    while (pos < n && a[pos] == b[pos] && !Has(a[pos], kOpener)) ++pos;
    return pos;
#endif
}

std::string_view WithoutEndBlanks(std::string_view text) {
    while (!text.empty() && Has(text.back(), kBlank)) text.remove_suffix(1);
    return text;
}

bool SameBytes(std::string_view a, std::string_view b, std::size_t from, std::size_t to) {
    return to <= b.size() && std::memcmp(a.data() + from, b.data() + from, to - from) == 0;
}

// The end of the string that opens at text[start]: after its closing quote,
// or the end of the line; closed tells which.
std::size_t StringEnd(std::string_view text, std::size_t start, bool& closed) {
    std::size_t pos = start + 1;
    for (;;) {
        const void* quote = pos < text.size() ? std::memchr(text.data() + pos, '\'', text.size() - pos) : nullptr;
        closed = quote != nullptr;
        if (!closed) return text.size();
        pos = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data()) + 1;
        if (pos >= text.size() || text[pos] != '\'') return pos;
        ++pos;  // a doubled quote
    }
}

// The end of the comment whose body starts at text[bodyStart], if it closes
// on this line; kNotHere else.
std::size_t CommentEnd(std::string_view text, std::size_t bodyStart, bool paren) {
    std::size_t pos = bodyStart;
    for (;;) {
        const void* hit =
            pos < text.size() ? std::memchr(text.data() + pos, paren ? '*' : '}', text.size() - pos) : nullptr;
        if (hit == nullptr) return kNotHere;
        pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) + 1;
        if (!paren) return pos;
        if (pos < text.size() && text[pos] == ')') return pos + 1;
    }
}

// a and b (lines without their end blanks) both hold at `at` a byte that
// may open a string or comment. Where b holds the same string or comment,
// its end; where both hold a "(" or "/" that opens none, the place after
// it; kNotHere else, and for a comment that goes on to a later line.
std::size_t SameOpenerEnd(std::string_view a, std::string_view b, std::size_t at) {
    const char next = at + 1 < a.size() ? a[at + 1] : '\0';
    const char nextB = at + 1 < b.size() ? b[at + 1] : '\0';
    std::size_t end = kNotHere;
    switch (a[at]) {
    case '\'': {
        bool closed = false;
        end = StringEnd(a, at, closed);
        // b's string must end there too: not go on with a doubled quote or
        // further bytes of an unclosed string.
        const bool endsInB = end == b.size() || (closed && end < b.size() && b[end] != '\'');
        if (!endsInB) return kNotHere;
        break;
    }
    case '{': end = CommentEnd(a, at + 1, false); break;
    case '(':
        if (next != '*') return nextB == '*' ? kNotHere : at + 1;
        end = CommentEnd(a, at + 2, true);
        break;
    default:  // "/"
        if (next != '/') return nextB == '/' ? kNotHere : at + 1;
        if (a.size() != b.size()) return kNotHere;
        end = a.size();
        break;
    }
    return end != kNotHere && SameBytes(a, b, at + 1, end) ? end : kNotHere;
}

// Whether the token holding byte last, outside strings and comments, ends
// before byte next whatever went before last: a blank on one side only may
// come between them then. Some pairs tell only with the byte after next.
enum class TokenBreak : std::uint8_t { Surely, NotSurely, UnlessDigitFollows };

constexpr TokenBreak BreakBetween(char last, char next) {
    constexpr auto surely = [](bool ends) { return ends ? TokenBreak::Surely : TokenBreak::NotSurely; };
    if (Has(last, kBlank) || Has(last, kLoneSymbol)) return TokenBreak::Surely;
    if (Has(last, kWordPart)) {
        if (Has(next, kWordPart)) return TokenBreak::NotSurely;
        // A number goes on with a fraction or with the sign of its exponent.
        if (next == '.') return TokenBreak::UnlessDigitFollows;
        if (IsExponentSign(next)) return surely(last != 'e' && last != 'E');
        return TokenBreak::Surely;
    }
    switch (last) {
    case '\'': return surely(next != '\'');  // a closing quote: a doubled one goes on
    case '#':
    case '{': return TokenBreak::NotSurely;
    default:  // a symbol that may begin a longer one, or the point or sign of a number
        if (IsTwoCharSymbol(last, next) || (last == '(' && next == '*') || (last == '/' && next == '/'))
            return TokenBreak::NotSurely;
        return surely(!((last == '.' || IsExponentSign(last)) && Has(next, kDigit)));
    }
}

// BreakBetween as a table over classes of bytes that are alike in it.
constexpr std::string_view kBreakClassBytes[] = {
    " \t\r\n", ",;[]^@}", "=", ")", ".", "+-", ":", "<", ">", "(", "*", "/", "'", "#", "{", "eE", "0123456789",
};
constexpr std::size_t kBreakClasses = std::size(kBreakClassBytes) + 1;  // and all other word parts

constexpr std::array<std::uint8_t, 256> MakeBreakClasses() {
    std::array<std::uint8_t, 256> classes{};
    classes.fill(kBreakClasses - 1);
    for (std::size_t i = 0; i < std::size(kBreakClassBytes); ++i)
        for (const char c : kBreakClassBytes[i]) classes[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(i);
    return classes;
}

constexpr std::array<std::uint8_t, 256> BreakClasses = MakeBreakClasses();

constexpr std::array<TokenBreak, kBreakClasses * kBreakClasses> MakeBreaks() {
    std::array<char, kBreakClasses> sample{};
    for (std::size_t i = 0; i < std::size(kBreakClassBytes); ++i) sample[i] = kBreakClassBytes[i][0];
    sample[kBreakClasses - 1] = 'a';
    std::array<TokenBreak, kBreakClasses * kBreakClasses> breaks{};
    for (std::size_t i = 0; i < kBreakClasses; ++i)
        for (std::size_t j = 0; j < kBreakClasses; ++j)
            breaks[i * kBreakClasses + j] = BreakBetween(sample[i], sample[j]);
    return breaks;
}

constexpr std::array<TokenBreak, kBreakClasses * kBreakClasses> Breaks = MakeBreaks();

constexpr TokenBreak BreakBetweenClasses(char last, char next) {
    return Breaks[BreakClasses[static_cast<unsigned char>(last)] * kBreakClasses +
                  BreakClasses[static_cast<unsigned char>(next)]];
}

// Every pair of bytes is checked, in parts: compilers limit the work of one
// constant expression.
constexpr bool BreakClassesHold(int firstLast, int endLast) {
    for (int last = firstLast; last < endLast; ++last)
        for (int next = 0; next < 256; ++next)
            if (BreakBetweenClasses(static_cast<char>(last), static_cast<char>(next)) !=
                BreakBetween(static_cast<char>(last), static_cast<char>(next)))
                return false;
    return true;
}
static_assert(BreakClassesHold(0, 32));
static_assert(BreakClassesHold(32, 64));
static_assert(BreakClassesHold(64, 96));
static_assert(BreakClassesHold(96, 128));
static_assert(BreakClassesHold(128, 160));
static_assert(BreakClassesHold(160, 192));
static_assert(BreakClassesHold(192, 224));
static_assert(BreakClassesHold(224, 256));

// Whether the token holding text[pos - 1], outside strings and comments,
// ends at pos whatever went before it, where text[pos] is no blank.
bool SurelyEndsAt(std::string_view text, std::size_t pos) {
    if (pos == 0) return true;
    const TokenBreak end = BreakBetweenClasses(text[pos - 1], text[pos]);
    return end == TokenBreak::Surely || (end == TokenBreak::UnlessDigitFollows && !HasAt(text, pos + 1, kDigit));
}

// Where the word ends that holds a[at] and b[at], letters of different
// case, if it is the same word on both sides but for letter case; kNotHere
// else. a and b read the same from code on to at, outside strings and
// comments, and a word starts at code or after a byte that is no word part.
std::size_t SameWordEnd(std::string_view a, std::string_view b, std::size_t code, std::size_t at) {
    std::size_t start = at;
    while (start > code && Has(a[start - 1], kWordPart)) --start;
    // Numbers and character constants, whose letters keep their case, do
    // not start with a byte that starts words.
    if (!Has(a[start], kWordStart)) return kNotHere;
    const std::size_t end = SkipWhile(a, at + 1, kWordPart);
    if (SkipWhile(b, at + 1, kWordPart) != end || !SameFolded(a.substr(at, end - at), b.substr(at, end - at)))
        return kNotHere;
    return end;
}

// Whether text, never empty, holds a blank at pos or ends there: a line end
// reads as a blank. It is told without a branch, which would go either way.
bool BlankOrEndAt(std::string_view text, std::size_t pos) {
    const bool end = pos >= text.size();
    const bool blank = Has(text[end ? text.size() - 1 : pos], kBlank);
    return (static_cast<unsigned>(end) | static_cast<unsigned>(blank)) != 0;
}

// Where reading two lines side by side got to on each, and where side A
// parts from side B when reading cannot go on.
struct SameTextStep {
    std::size_t PosA;
    std::size_t PosB;
    std::size_t PartedA;
    bool GoesOn;
};

// Two lines (without their end blanks) start a token at posA and posB,
// outside strings and comments. They are passed while they hold the same
// bytes, and where they part, if that is in blanks between tokens (a line end
// is one) or in the letter case of a word; up to where a line ends on either
// side. Elsewhere reading stops, at the last place known to start a token on
// both sides, for reading token by token.
SameTextStep ReadSameText(std::string_view lineA, std::size_t posA, std::string_view lineB, std::size_t posB) {
    for (;;) {
        const std::string_view a(lineA.data() + posA, lineA.size() - posA);
        const std::string_view b(lineB.data() + posB, lineB.size() - posB);
        std::size_t code = 0;        // from here on a and b are outside strings and comments
        std::size_t tokenStart = 0;  // the last place known to start a token
        std::size_t at = NextStop(a, b, 0);
        while (at < a.size() && at < b.size() && a[at] == b[at]) {
            const std::size_t end = SameOpenerEnd(a, b, at);
            if (end == kNotHere) return {posA + at, posB + at, posA + at, false};
            tokenStart = end > at + 1 ? end : at;
            code = end;
            at = NextStop(a, b, end);
        }
        if (at == a.size() && at == b.size()) return {lineA.size(), lineB.size(), 0, true};
        const bool blankA = BlankOrEndAt(a, at);
        const bool blankB = BlankOrEndAt(b, at);
        std::size_t passed = kNotHere;
        if (blankA || blankB) {
            // Blanks or a line end on one side only must come where the
            // other side's token ends.
            if (blankA == blankB || SurelyEndsAt(blankA ? b : a, at)) passed = at;
        } else if (AsciiLower(a[at]) == AsciiLower(b[at])) {
            passed = SameWordEnd(a, b, code, at);
        }
        if (passed == kNotHere) {
            std::size_t start = at;
            while (start > code && !Has(a[start - 1], kBlank)) --start;
            if (start == code) start = tokenStart;
            return {posA + start, posB + start, posA + at, false};
        }
        posA += passed;
        posB += passed;
        if (blankA) posA = SkipBlanksAfterOne(lineA, posA);
        if (blankB) posB = SkipBlanksAfterOne(lineB, posB);
        if (posA == lineA.size() || posB == lineB.size()) return {posA, posB, 0, true};
    }
}

}  // namespace

std::size_t CommonPrefixLength(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t diff = Load8(a.data() + i) ^ Load8(b.data() + i);
        if (diff != 0) return i + FirstSetByte(diff);
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

PascalTokenReader::PascalTokenReader(const LineSource& lines) : source_(&lines), count_(lines.Count()) {}

PascalTokenReader::PascalTokenReader(const std::vector<std::string>& lines)
    : lines_(&lines), count_(static_cast<std::int32_t>(lines.size())) {}

PascalTokenReader::PascalTokenReader(const TStringList& lines) : list_(&lines), count_(lines.Count()) {}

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

// The line routines are copied into each call: the two readers compared
// side by side read different kinds of lines, whose branches are then
// foreseen for each reader apart.
[[gnu::always_inline]] inline bool PascalTokenReader::LoadNextLine() {
    pos_ = 0;
    const std::int32_t next = lineIndex_ + 1;
    if (next >= count_) {
        line_ = {};
        lineIndex_ = count_;
        return false;
    }
    line_ = peeked_ ? peekLine_ : LineAt(next);
    peekSlot_ ^= 1;
    peeked_ = false;
    lineIndex_ = next;
    // A source's next line is asked for now, so that its bytes are on their
    // way while this one is read.
    if (source_ != nullptr && next + 1 < count_) {
        peekLine_ = LineAt(next + 1);
        peeked_ = true;
        __builtin_prefetch(peekLine_.data());
    }
    return true;
}

[[gnu::always_inline]] inline std::string_view PascalTokenReader::LineAt(std::int32_t index) {
    // A string list's lines lie one after another, in order anyway, in a
    // text that reaches sixteen bytes past its end.
    if (list_ != nullptr) return list_->Entry(static_cast<std::size_t>(index));
    const std::string_view line = HeldLineAt(index);
    return sixteen::ReadablePast(line) ? line : PaddedCopy(line);
}

std::string_view PascalTokenReader::PaddedCopy(std::string_view line) {
    padded_[peekSlot_].assign(line);
    return padded_[peekSlot_].View();
}

[[gnu::always_inline]] inline std::string_view PascalTokenReader::HeldLineAt(std::int32_t index) {
    if (lines_ != nullptr) {
        // Lines held in memory are read in order: the bytes of one a few
        // lines on are asked for now, so that they are at hand in time.
        const auto i = static_cast<std::size_t>(index);
        if (i + kLinesAhead < lines_->size()) __builtin_prefetch((*lines_)[i + kLinesAhead].data());
        return (*lines_)[i];
    }
    return source_->ViewLine(index, scratch_[peekSlot_]);
}

[[gnu::always_inline]] inline bool PascalTokenReader::SkipToToken() {
    std::size_t pos = SkipBlanks(line_, pos_);
    while (pos >= line_.size()) {
        if (!LoadNextLine()) return false;
        pos = SkipIndentation(line_);
    }
    pos_ = pos;
    return true;
}

bool PascalTokenReader::AtLineEnd() {
    pos_ = SkipBlanks(line_, pos_);
    return pos_ >= line_.size();
}

bool PascalTokenReader::PeekLine(std::string_view& text) {
    if (peeked_) {
        text = peekLine_;
        return true;
    }
    if (lineIndex_ + 1 >= count_) return false;
    text = LineAt(lineIndex_ + 1);
    peekLine_ = text;
    peeked_ = true;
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

bool PascalTokenReader::PassSameTextWith(PascalTokenReader& twin) {
    if (open_ != OpenComment::None || twin.open_ != OpenComment::None) return false;
    for (bool passed = false;; passed = true) {
        if (!SkipToToken() || !twin.SkipToToken()) return passed;
        // Up to where the last pass found the texts parting, tokens are
        // read one by one.
        if (lineIndex_ == partedLine_ && pos_ < partedPos_) return passed;
        const SameTextStep step = ReadSameText(WithoutEndBlanks(line_), pos_, WithoutEndBlanks(twin.line_), twin.pos_);
        const bool moved = step.PosA > pos_;
        pos_ = step.PosA;
        twin.pos_ = step.PosB;
        if (!step.GoesOn) {
            partedLine_ = lineIndex_;
            partedPos_ = step.PartedA;
            return passed || moved;
        }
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
