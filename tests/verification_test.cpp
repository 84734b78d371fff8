// Verified output: the token reader and the check that a result holds the
// same tokens as its input, down to the line of the first difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pascal_tokens.h"
#include "engine/reserved_words.h"
#include "engine/verification.h"
#include "platform/ascii_case.h"
#include "platform/line_list_view.h"
#include "support/format_helpers.h"
#include "support/guarded_memory.h"
#include "textview/blanks.h"

namespace zandrel::testing {
namespace {

using Lines = std::vector<std::string>;

char KindLetter(PascalTokenKind kind) {
    switch (kind) {
    case PascalTokenKind::Word: return 'W';
    case PascalTokenKind::Number: return 'N';
    case PascalTokenKind::String: return 'S';
    case PascalTokenKind::Character: return 'C';
    case PascalTokenKind::Symbol: return 'Y';
    case PascalTokenKind::Comment: return 'K';
    case PascalTokenKind::Directive: return 'D';
    case PascalTokenKind::End: return 'E';
    }
    return '?';
}

// Every token as "kind[text]line", a "+" marking a comment piece continued
// on the next line.
std::string Tokens(const Lines& lines) {
    const LineListView source(lines);
    PascalTokenReader reader(source);
    std::string text;
    for (;;) {
        const PascalToken token = reader.Next();
        if (token.Kind == PascalTokenKind::End) return text;
        if (!text.empty()) text += ' ';
        text += KindLetter(token.Kind);
        text += '[';
        text += token.Text;
        text += ']';
        text += std::to_string(token.Line);
        if (token.Continues) text += '+';
    }
}

struct ReaderCase {
    Lines lines;
    const char* expected;
};

TEST(PascalTokens, ReadsEachKindOfToken) {
    const ReaderCase cases[] = {
        {{"x:=$FF+%101-&17*1.5e-3;"}, "W[x]1 Y[:=]1 N[$FF]1 Y[+]1 N[%101]1 Y[-]1 N[&17]1 Y[*]1 N[1.5e-3]1 Y[;]1"},
        {{"a[1..2]<>b^.c(.d.)"},
         "W[a]1 Y[[]1 N[1]1 Y[..]1 N[2]1 Y[]]1 Y[<>]1 W[b]1 Y[^]1 Y[.]1 W[c]1 Y[(.]1 W[d]1 Y[.)]1"},
        {{"x+=1**2<=y<<z>>w><v@@p"}, "W[x]1 Y[+=]1 N[1]1 Y[**]1 N[2]1 Y[<=]1 W[y]1 Y[<<]1 W[z]1 Y[>>]1 W[w]1 Y[><]1 W[v]1 Y[@@]1 W[p]1"},
        {{"f(a; ...):x-=y....)"}, "W[f]1 Y[(]1 W[a]1 Y[;]1 Y[...]1 Y[)]1 Y[:]1 W[x]1 Y[-=]1 W[y]1 Y[...]1 Y[.)]1"},
        {{"s:='it''s'#13#$0D'"}, "W[s]1 Y[:=]1 S['it''s']1 C[#13]1 C[#$0D]1 S[']1"},
        // A string left open ends at its line end, without the line's trailing blanks.
        {{"s := 'open  ", "x"}, "W[s]1 Y[:=]1 S['open]1 W[x]2"},
        // Nothing nests: the other kind of opener inside a comment is text.
        {{"(* { *){ (* }// x } *)"}, "K[(* { *)]1 K[{ (* }]1 K[// x } *)]1"},
        {{"(*)*) {}(**)"}, "K[(*)*)]1 K[{}]1 K[(**)]1"},
        {{"{$R+}(*$I x*){ $R+}"}, "D[{$R+}]1 D[(*$I x*)]1 K[{ $R+}]1"},
        {{"x { a", "", "  b } y"}, "W[x]1 K[{ a]1+ K[]1+ K[  b }]1 W[y]3"},
        {{"(* a", "b *)"}, "K[(* a]1+ K[b *)]1"},
        // Numbers running into word bytes are words, as the formatter reads them.
        {{"1st $DEFINE #13abc 1e"}, "W[1st]1 W[$DEFINE]1 Y[#]1 W[13abc]1 W[1e]1"},
        // A literal over lines comes as one piece per line; without its
        // closing delimiter an opener is what it would be on its own.
        {{"s := '''", "  a  b", "", "  ''';"}, "W[s]1 Y[:=]1 S[''']1+ S[  a  b]1+ S[]1+ S[  ''']1 Y[;]4"},
        {{"x := `a ", "b` + `c`", "a`b c ''';"}, "W[x]1 Y[:=]1 S[`a ]1+ S[b`]1 Y[+]2 S[`c`]2 W[a`b]3 W[c]3 S[''';]3"},
        // Numbers of any length; a prefix without a digit of its base starts a word.
        {{"$abcdef0123456789 %10101010101010101010101010101010101 &777777777777 $g %2 &8"},
         "N[$abcdef0123456789]1 N[%10101010101010101010101010101010101]1 N[&777777777777]1 W[$g]1 W[%2]1 W[&8]1"},
        {{"&begin %eax $ # 1.x 2.5.3"}, "W[&begin]1 W[%eax]1 W[$]1 Y[#]1 N[1]1 Y[.]1 W[x]1 N[2.5]1 Y[.]1 N[3]1"},
        {{"caf\xE9 !x a?b \"q\" \x01z"}, "W[caf\xE9]1 W[!x]1 W[a?b]1 W[\"q\"]1 W[\x01z]1"},
        {{"\ta\r\nb  ", "", "}"}, "W[a]1 W[b]1 Y[}]3"},
    };
    for (const ReaderCase& c : cases) EXPECT_EQ(Tokens(c.lines), c.expected) << c.lines[0];
}

TEST(PascalTokens, NulBytesAreKeptInWords) {
    const std::string line("a\0b c", 5);
    EXPECT_EQ(Tokens({line}), std::string("W[a\0b]1 W[c]1", 13));
}

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if (!IsBlank(c)) kept += c;
    return kept;
}

// Whatever the bytes, the tokens hold every one of them but the blanks.
TEST(PascalTokens, NoByteIsEverDropped) {
    Lines lines;
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    lines.push_back(all);
    std::uint32_t seed = 12345;
    std::string alphabet = "{}(*)$'#/.:=<>+-&%x1 \t\xA0";
    alphabet += '\0';
    for (int line = 0; line < 200; ++line) {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += (seed >> 28) < 10 ? alphabet[(seed >> 8) % alphabet.size()] : static_cast<char>(seed >> 16);
        }
        lines.push_back(text);
    }
    std::string expected;
    for (const std::string& line : lines) expected += WithoutBlanks(line);
    std::string read;
    const LineListView source(lines);
    PascalTokenReader reader(source);
    std::int32_t previousLine = 1;
    for (PascalToken token = reader.Next(); token.Kind != PascalTokenKind::End; token = reader.Next()) {
        ASSERT_TRUE(!token.Text.empty() || token.Continues);
        ASSERT_GE(token.Line, previousLine);
        previousLine = token.Line;
        read += WithoutBlanks(token.Text);
    }
    EXPECT_EQ(read, expected);
}

VerificationResult Verify(const Lines& input, const Lines& result) {
    return VerifyResult(VectorLineSource(input), result);
}

struct VerifyCase {
    const char* behaviour;
    Lines input;
    Lines result;
    std::int32_t inputLine;  // 0: the result verifies
    std::int32_t resultLine;
};

void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.behaviour; }

class VerificationTest : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(VerificationTest, ReportsFirstDifferingLine) {
    const VerifyCase& c = GetParam();
    const VerificationResult verdict = Verify(c.input, c.result);
    EXPECT_EQ(verdict.Same, c.inputLine == 0) << c.behaviour;
    EXPECT_EQ(verdict.InputLine, c.inputLine) << c.behaviour;
    EXPECT_EQ(verdict.ResultLine, c.resultLine) << c.behaviour;
    // Every way of passing the result agrees.
    const VerificationResult viaSource = VerifyResult(VectorLineSource(c.input), VectorLineSource(c.result));
    EXPECT_EQ(viaSource.Same, verdict.Same) << c.behaviour;
    EXPECT_EQ(viaSource.InputLine, verdict.InputLine) << c.behaviour;
    TStringList list;
    for (const std::string& line : c.result) list.Add(line);
    const VerificationResult viaList = VerifyResult(VectorLineSource(c.input), list);
    EXPECT_EQ(viaList.Same, verdict.Same) << c.behaviour;
    EXPECT_EQ(viaList.InputLine, verdict.InputLine) << c.behaviour;
    EXPECT_EQ(viaList.ResultLine, verdict.ResultLine) << c.behaviour;
    // Reading every token, without the shortcut for a result equal to its
    // source, gives the same verdict.
    const VerificationResult everyToken = VerifyTokens(VectorLineSource(c.input), list);
    EXPECT_EQ(everyToken.Same, verdict.Same) << c.behaviour;
    EXPECT_EQ(everyToken.InputLine, verdict.InputLine) << c.behaviour;
    EXPECT_EQ(everyToken.ResultLine, verdict.ResultLine) << c.behaviour;
}

INSTANTIATE_TEST_SUITE_P(
    FormattingKeepsTokens, VerificationTest,
    ::testing::Values(
        VerifyCase{"same text", {"begin", "  x := 'a';", "end."}, {"begin", "  x := 'a';", "end."}, 0, 0},
        VerifyCase{"same text with open comments and strings", {"x { a", "(* b } 'c", "s := 'd"},
                   {"x { a", "(* b } 'c", "s := 'd"}, 0, 0},
        VerifyCase{"nothing at all", {}, {"", "  "}, 0, 0},
        VerifyCase{"re-spacing", {"x:=y+1;if(a)then b"}, {"x := y + 1; if (a) then b"}, 0, 0},
        VerifyCase{"re-indenting and new line breaks", {"begin", "        if a then b;", "end;"},
                   {"begin", "  if a then", "    b;", "end;"}, 0, 0},
        VerifyCase{"letter case of keywords and identifiers", {"BEGIN MyVar := OTHER END"},
                   {"begin myvar := Other end"}, 0, 0},
        VerifyCase{"multi-line comment re-indented, trailing blanks gone", {"    { first line   ", "        second }"},
                   {"  { first line", "    second }"}, 0, 0},
        VerifyCase{"directive over lines re-indented", {"x;", "  {$IF DEFINED(A) OR   ", "      DEFINED(B)}"},
                   {"x;", "{$IF DEFINED(A) OR", "  DEFINED(B)}"}, 0, 0},
        VerifyCase{"literal over lines kept, its opener re-indented", {"  s := '''", "    a", "  ''';"},
                   {"s := '''", "    a", "  ''';"}, 0, 0},
        VerifyCase{"line-end blanks of an open string", {"s := 'abc   "}, {"s := 'abc"}, 0, 0}));

INSTANTIATE_TEST_SUITE_P(
    ChangesAreCaught, VerificationTest,
    ::testing::Values(
        VerifyCase{"changed string", {"x;", "s := 'abc';"}, {"x;", "s := 'abd';"}, 2, 2},
        VerifyCase{"letter case inside a string", {"s := 'Abc';"}, {"s := 'abc';"}, 1, 1},
        VerifyCase{"blanks inside a string", {"x;", "", "s := 'a b';"}, {"x;", "s := 'a  b';"}, 3, 2},
        VerifyCase{"changed number", {"begin", "  x := 10;", "end."}, {"begin", "x := 11;", "end."}, 2, 2},
        VerifyCase{"joined pair of words", {"if a then b", "end else c"}, {"if a then b", "endelse c"}, 2, 2},
        VerifyCase{"dropped token", {"a;", "b := c + d;"}, {"a;", "", "b := c d;"}, 2, 3},
        VerifyCase{"split symbol", {"a", "  := b;"}, {"a : = b;"}, 2, 1},
        VerifyCase{"string split over two lines", {"x;", "s := 'ab cd';"}, {"x;", "s := 'ab", "cd';"}, 2, 2},
        VerifyCase{"changed comment text", {"x;", "{ note one }"}, {"x;", "{ note two }"}, 2, 2},
        VerifyCase{"change deep in a multi-line comment points at its start", {"x;", "{ a", "  b", "  c }"},
                   {"x;", "{ a", "b", "d }"}, 2, 2},
        VerifyCase{"comment turned into another kind", {"{x}"}, {"(*x*)"}, 1, 1},
        VerifyCase{"changed directive", {"{$IFDEF A}", "x;", "{$ENDIF}"}, {"{$IFDEF B}", "x;", "{$ENDIF}"}, 1, 1},
        VerifyCase{"directive turned into a comment", {"{$R+}"}, {"{ $R+}"}, 1, 1},
        // A blank in a directive may part a name from its argument.
        VerifyCase{"blank dropped from a directive", {"x;", "{$endif DEBUG}"}, {"x;", "{$endifDEBUG}"}, 2, 2},
        VerifyCase{"blank dropped from a paren directive", {"(*$DEFINE FOO*)"}, {"(*$DEFINEFOO*)"}, 1, 1},
        VerifyCase{"blanks changed inside a directive", {"{$IFDEF  X }"}, {"{$IFDEF X}"}, 1, 1},
        VerifyCase{"line break put into a directive", {"{$IF A OR B}"}, {"{$IF A OR", "B}"}, 1, 1},
        VerifyCase{"blank dropped inside a directive over lines", {"{$IF A OR", "  DEFINED(B) }"},
                   {"{$IF A OR", "DEFINED(B)}"}, 1, 1},
        VerifyCase{"line of a literal re-indented", {"x;", "s := '''", "    a", "  ''';"},
                   {"x;", "s := '''", "  a", "  ''';"}, 2, 2},
        VerifyCase{"empty line of a literal dropped", {"s := `a", "", "b`"}, {"s := `a", "b`"}, 1, 1},
        VerifyCase{"blanks at a literal line's end dropped", {"s := `a  ", "b`"}, {"s := `a", "b`"}, 1, 1},
        VerifyCase{"word of a literal re-cased", {"s := '''", "begin", "''';"}, {"s := '''", "BEGIN", "''';"}, 1, 1},
        VerifyCase{"byte order mark dropped", {"\xEF\xBB\xBFunit u;"}, {"unit u;"}, 1, 1},
        VerifyCase{"byte order mark moved into a word", {"\xEF\xBB\xBFunit u;"}, {"unit \xEF\xBB\xBFu;"}, 1, 1},
        VerifyCase{"extra token at the end", {"end."}, {"end.", "x"}, 2, 2},
        VerifyCase{"missing token at the end", {"a;", "end."}, {"a;", "end"}, 2, 3},
        VerifyCase{"text lost after an unclosed comment", {"{ a", "b"}, {"{ a"}, 1, 1},
        VerifyCase{"binary bytes changed", {std::string("x\0\xFF", 3)}, {std::string("x\0\xFE", 3)}, 1, 1}));

// Where the two texts part, reading side by side must tell blanks between
// tokens and letter case of words from changes to tokens.
INSTANTIATE_TEST_SUITE_P(
    BoundariesAndCase, VerificationTest,
    ::testing::Values(
        VerifyCase{"blank between words removed", {"a b"}, {"ab"}, 1, 1},
        VerifyCase{"blank put into a word", {"ab"}, {"a b"}, 1, 1},
        VerifyCase{"blank moved inside an assignment", {"a :=b"}, {"a: =b"}, 1, 1},
        VerifyCase{"blanks around symbols", {"a:=b+c*(d-e)/f;"}, {"a := b + c * ( d - e ) / f ;"}, 0, 0},
        VerifyCase{"two-character symbols split", {"if a<>b then c:=d<=e"}, {"if a< >b then c:=d<=e"}, 1, 1},
        VerifyCase{"symbol pair that is two symbols", {"x<>=y"}, {"x <> = y"}, 0, 0},
        VerifyCase{"range kept apart from its bounds", {"a[1..5]"}, {"a[1 .. 5]"}, 0, 0},
        VerifyCase{"ellipsis split", {"f(a; ...)"}, {"f(a; .. .)"}, 1, 1},
        VerifyCase{"shift operators split", {"x := a<<2 + b>>1 + c><d;"}, {"x := a< <2 + b>>1 + c><d;"}, 1, 1},
        VerifyCase{"shift operators re-spaced", {"x := a<<2 + b>>1 + c><d;"}, {"x := a << 2 + b >> 1 + c >< d;"}, 0,
                   0},
        VerifyCase{"number split at its point", {"x := 1.5;"}, {"x := 1 .5;"}, 1, 1},
        VerifyCase{"number split before its exponent sign", {"x := 1e+5;"}, {"x := 1e +5;"}, 1, 1},
        VerifyCase{"sign after a word", {"x:=y+1-z"}, {"x := y + 1 - z"}, 0, 0},
        VerifyCase{"point after a word", {"p^.q.r:=s"}, {"p^. q . r := s"}, 0, 0},
        VerifyCase{"character constants apart", {"s:=#13#10"}, {"s := #13 #10"}, 0, 0},
        VerifyCase{"character constant split from its word", {"s:=#13abc"}, {"s:=#13 abc"}, 1, 1},
        VerifyCase{"paren comment opener split", {"x (* c *) y"}, {"x ( * c *) y"}, 1, 1},
        VerifyCase{"comment right after a word", {"x(*c*)y{d}z"}, {"x (*c*) y {d} z"}, 0, 0},
        VerifyCase{"line comment opener split", {"a/b //c"}, {"a / b / /c"}, 1, 1},
        VerifyCase{"letter case of words", {"BEGIN Result:=NIL END"}, {"begin result := nil end"}, 0, 0},
        VerifyCase{"letter case inside a string", {"s := 'it''s';"}, {"s := 'it''S';"}, 1, 1},
        VerifyCase{"letter case inside a comment", {"x; { Note }"}, {"x; { note }"}, 1, 1},
        VerifyCase{"letter case inside a line comment", {"x; // Tail"}, {"x; // tail"}, 1, 1},
        VerifyCase{"letter case inside a directive", {"{$IFDEF X}"}, {"{$ifdef X}"}, 1, 1},
        VerifyCase{"letter case of a hex number", {"x := $FF;"}, {"x := $ff;"}, 1, 1},
        VerifyCase{"letter case of an exponent", {"x := 1E5;"}, {"x := 1e5;"}, 1, 1},
        VerifyCase{"letter case of a hex character constant", {"s := #$0D;"}, {"s := #$0d;"}, 1, 1},
        VerifyCase{"letter case of words that start like numbers", {"{$DEFINE X} 12abc $Define"},
                   {"{$DEFINE X} 12ABC $define"}, 0, 0},
        VerifyCase{"letter case beyond ASCII", {"caf\xC9 := 1"}, {"caf\xE9 := 1"}, 1, 1},
        VerifyCase{"blanks inside comments", {"{ a  b } (* c\td *) // e   f"}, {"{a b} (*c d*) //e f"}, 0, 0},
        VerifyCase{"blanks inside a string", {"s := 'a b';"}, {"s := 'a  b';"}, 1, 1},
        VerifyCase{"doubled quote split into two strings", {"x := 'a''b';"}, {"x := 'a' 'b';"}, 1, 1},
        VerifyCase{"blank after a string with a doubled quote", {"x := 'a''b'+c;"}, {"x := 'a''b' + c;"}, 0, 0},
        VerifyCase{"string run on into a quote", {"x := 'a' + 'b';"}, {"x := 'a''b';"}, 1, 1},
        VerifyCase{"line comment running to the line end", {"x; // a", "y"}, {"x; // a y"}, 1, 1},
        VerifyCase{"comment closed on one side only", {"{ a } b"}, {"{ a b"}, 1, 1},
        VerifyCase{"unclosed comment at the end", {"x { open"}, {"x {open  "}, 0, 0},
        VerifyCase{"unclosed comment changed at the end", {"x { open"}, {"x { Open"}, 1, 1},
        VerifyCase{"unclosed string at the end", {"s := 'abc"}, {"s := 'abc  "}, 0, 0},
        VerifyCase{"unclosed string closed", {"s := 'abc"}, {"s := 'abc'"}, 1, 1},
        VerifyCase{"carriage returns at line ends", {"x := 1;\r", "y;\r"}, {"x := 1;", "y;"}, 0, 0},
        VerifyCase{"carriage return inside a string", {"s := 'a\rb';"}, {"s := 'a b';"}, 1, 1},
        VerifyCase{"word split over two lines", {"x; alpha;"}, {"x; al", "pha;"}, 1, 1},
        VerifyCase{"tokens moved to new lines", {"if a then b else c;"}, {"if a then", "  b", "else", "  c;"}, 0, 0},
        VerifyCase{"letter case differs at the eighth byte", {"abcdefgh:=1"}, {"abcdefgH:=1"}, 0, 0},
        VerifyCase{"blank put after the eighth byte", {"abcdefgh:=1"}, {"abcdefgh :=1"}, 0, 0},
        VerifyCase{"sixteenth byte changed", {"abcdefghijklmno1 := 2"}, {"abcdefghijklmno2 := 2"}, 1, 1},
        VerifyCase{"seventeenth byte changed", {"abcdefghijklmnop1 := 2"}, {"abcdefghijklmnop2 := 2"}, 1, 1},
        VerifyCase{"string closing at the sixteenth byte", {"s:='abcdefghijk'+t"}, {"s:='abcdefghijk' + t"}, 0, 0},
        VerifyCase{"string quote doubled at the sixteenth byte", {"s:='abcdefghijk''+t'"}, {"s:='abcdefghijk' '+t'"},
                   1, 1}));

// The plain way to compare: every token read whole, then compared. The
// verifier must agree with it, whatever lines it passes over unread.
struct WholeToken {
    PascalTokenKind kind;
    std::string text;
    std::int32_t line;
};

// Every run of blanks that holds a line end as one line end.
std::string LineBreaksAsOne(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && IsBlank(text[end])) ++end;
        const std::string_view blanks = text.substr(i, end - i);
        if (blanks.empty()) kept += text[end++];
        else if (blanks.find('\n') != std::string_view::npos) kept += '\n';
        else kept += blanks;
        i = end;
    }
    return kept;
}

std::vector<WholeToken> ReadWhole(const Lines& lines) {
    std::vector<WholeToken> tokens;
    const LineListView source(lines);
    PascalTokenReader reader(source);
    bool continuing = false;
    for (PascalToken token = reader.Next(); token.Kind != PascalTokenKind::End; token = reader.Next()) {
        if (continuing) tokens.back().text += "\n" + std::string(token.Text);
        else tokens.push_back({token.Kind, std::string(token.Text), token.Line});
        continuing = token.Continues;
    }
    return tokens;
}

bool SameWhole(const WholeToken& a, const WholeToken& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == PascalTokenKind::Word) return EqualsIgnoreCase(a.text, b.text);
    if (a.kind == PascalTokenKind::Comment) return WithoutBlanks(a.text) == WithoutBlanks(b.text);
    if (a.kind == PascalTokenKind::Directive) return LineBreaksAsOne(a.text) == LineBreaksAsOne(b.text);
    return a.text == b.text;
}

VerificationResult VerifyWhole(const Lines& input, const Lines& result) {
    const auto a = ReadWhole(input);
    const auto b = ReadWhole(result);
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        if (i < a.size() && i < b.size() && SameWhole(a[i], b[i])) continue;
        return {false, i < a.size() ? a[i].line : static_cast<std::int32_t>(input.size()) + 1,
                i < b.size() ? b[i].line : static_cast<std::int32_t>(result.size()) + 1};
    }
    return {};
}

// Whether verdict, on input and result, is what comparing whole tokens
// gives: the same verdict and the same first lines that differ.
::testing::AssertionResult AgreesWithWholeTokens(const VerificationResult& verdict, const Lines& input,
                                                 const Lines& result) {
    const VerificationResult expected = VerifyWhole(input, result);
    if (verdict.Same == expected.Same && verdict.InputLine == expected.InputLine &&
        verdict.ResultLine == expected.ResultLine)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "verdict " << verdict.Same << " at lines " << verdict.InputLine << "/"
                                         << verdict.ResultLine << ", whole tokens " << expected.Same << " at lines "
                                         << expected.InputLine << "/" << expected.ResultLine;
}

class Random {
public:
    std::uint32_t Below(std::uint32_t bound) {
        seed_ = seed_ * 1664525u + 1013904223u;
        return (seed_ >> 8) % bound;
    }

private:
    std::uint32_t seed_ = 2024;
};

Lines RandomProgram(Random& random) {
    static const char* const pieces[] = {
        "begin", "End", "x", "Y1", ":=", "=", ":", ";", "(", ")", ".", "..", "'a{b'", "'it''s'", "'open", "#13",
        "$Ff", "1.5e3", "{ c }", "{ open", "close }", "(* p", "q *)", "(*)", "*)", "}", "{$R+}", "{$IF a", "// {", "\xE9", "\t", "\'\'\'", "`b"};
    Lines lines;
    for (std::uint32_t n = random.Below(12); n > 0; --n) {
        std::string line(random.Below(3) * 2, ' ');
        for (std::uint32_t k = random.Below(6); k > 0; --k) {
            line += pieces[random.Below(std::size(pieces))];
            if (random.Below(2) == 0) line += ' ';
        }
        lines.push_back(line);
    }
    return lines;
}

// Re-indents every line, then makes one change of the kinds a faulty
// formatter could make: a byte changed, lost or added, a letter's case
// changed, the end of a line moved away.
Lines RandomResult(const Lines& input, Random& random) {
    Lines result;
    for (const std::string& line : input) result.push_back(std::string(random.Below(3), ' ') + TrimBlanks(line));
    if (result.empty()) return result;
    std::string& line = result[random.Below(static_cast<std::uint32_t>(result.size()))];
    const std::size_t at = random.Below(static_cast<std::uint32_t>(line.size()) + 1);
    switch (random.Below(6)) {
    case 0: if (at < line.size()) line[at] = "aB ;'{}*)"[random.Below(9)]; break;
    case 1: if (at < line.size()) line.erase(at, 1); break;
    case 2: line.insert(at, " "); break;
    case 3: if (at < line.size()) line[at] = AsciiUpper(line[at]); break;
    case 4: {
        const std::string rest = line.substr(at);
        line.resize(at);
        result.push_back(rest);  // the rest moves to the end: tokens out of order
        break;
    }
    default: break;  // only the indentation changes
    }
    return result;
}

TEST(VerifiedOutput, AgreesWithComparingWholeTokens) {
    Random random;
    for (int round = 0; round < 3000; ++round) {
        const Lines input = RandomProgram(random);
        const Lines result = RandomResult(input, random);
        ASSERT_TRUE(AgreesWithWholeTokens(Verify(input, result), input, result)) << "round " << round;
    }
}

// Every one-byte change of a few dense lines, at every place and with the
// result re-indented, is judged as comparing whole tokens judges it: this
// reaches the edges of the blocks of bytes compared together and every kind
// of token boundary.
TEST(VerifiedOutput, EveryOneByteChangeAgreesWithWholeTokens) {
    const Lines samples = {
        "x:=Alpha+Beta1*(Gamma-2.5e-3)/Delta;  { comment here } // tail",
        "s := 'it''s a string'+#13#10+'X'; (* paren { comment *) y:=$FF00+&17+%101;",
        "{$IFDEF Something}  WriteLn('Hello, World!'); {$ENDIF} Z:=1.5E+3..2;",
        "if (a<>b)and(c>=d)or(e<=f)then x:=y..z else p^.q:=r.s; f(...); g(. 1 .)",
        "  CASE x OF 1..10:y:='A''B''C';END;c:=d/e//f",
        "a[i]:=#$0D#13abc^@b;x+=1;y-=2;z*=3;w/=4;q:=a**b;(*)*)// {",
    };
    const std::string replacements = " \tZz'{}(*)/.$#e+-";
    for (const std::string& sample : samples) {
        for (std::size_t at = 0; at <= sample.size(); ++at) {
            std::vector<std::string> changed;
            changed.push_back(sample.substr(0, at) + " " + sample.substr(at));
            changed.push_back(sample.substr(0, at) + "\t" + sample.substr(at));
            if (at < sample.size()) {
                changed.push_back(sample.substr(0, at) + sample.substr(at + 1));
                std::string flipped = sample;
                const char letter = flipped[at];
                flipped[at] = AsciiLower(letter) == letter ? AsciiUpper(letter) : AsciiLower(letter);
                changed.push_back(flipped);
                for (const char c : replacements) {
                    std::string replaced = sample;
                    replaced[at] = c;
                    changed.push_back(replaced);
                }
            }
            for (const std::string& line : changed) {
                for (const std::string& indent : {std::string(), std::string("   ")}) {
                    const Lines input = {"begin", sample, "end"};
                    const Lines result = {"begin", indent + line, "end"};
                    const Lines split = {"begin", indent + line.substr(0, at), line.substr(at), "end"};
                    for (const Lines* other : {&result, &split}) {
                        for (const bool swap : {false, true}) {
                            const Lines& a = swap ? *other : input;
                            const Lines& b = swap ? input : *other;
                            ASSERT_TRUE(AgreesWithWholeTokens(Verify(a, b), a, b)) << sample << " / " << line;
                        }
                    }
                }
            }
        }
    }
}

// A line of many kilobytes, re-spaced at every token, and changed at its end.
TEST(VerifiedOutput, LineOfManyKilobytesRespacedAtEveryToken) {
    std::string input;
    std::string spaced;
    for (int i = 0; i < 20000; ++i) {
        input += "a:=B;";
        spaced += "A := b; ";
    }
    EXPECT_TRUE(Verify({input}, {spaced}).Same);
    std::string changed = spaced;
    changed[changed.size() - 3] = 'c';
    const VerificationResult verdict = Verify({"x", input}, {"x", changed});
    EXPECT_FALSE(verdict.Same);
    EXPECT_EQ(verdict.InputLine, 2);
    EXPECT_EQ(verdict.ResultLine, 2);
}

// A small unit with the things that trip formatters: comments of every kind
// across lines, quotes, directives, odd bytes, assembler, mixed case.
const Lines TrickyUnit = {
    "UNIT Tricky; {$MODE objfpc}{$H+}",
    "INTERFACE",
    "USES SysUtils , Classes;",
    "TYPE TFoo=CLASS(TObject)",
    "  PRIVATE FValue:INTEGER; // the value }",
    "  PUBLIC PROPERTY Value:Integer READ FValue WRITE FValue DEFAULT -1;",
    "END;",
    "  TRange=1..10;TSet=SET OF (a,b,c);",
    "IMPLEMENTATION",
    "(* a comment { with a brace",
    "     going on *) CONST S='it''s'#13#10'ok';H=$FFaa;R=1.5E-3;",
    "PROCEDURE P(CONST a:array of Byte;var b:Integer);",
    "VAR i:Integer;",
    "BEGIN",
    "  FOR i:=Low(a)TO High(a)DO IF a[i]>0THEN b:=b+a[i]ELSE b:=b-1;",
    "  CASE b OF 1:b:=2;2..3:BEGIN b:=-b END ELSE b:=0 END;",
    "  TRY b:=b DIV 2 FINALLY b:=b MOD 3; END;",
    "  ASM",
    "    mov eax , $10 { asm comment }",
    "  END;",
    "  {$IFDEF DEBUG}WriteLn('caf\xE9 !?', b);{$ENDIF}",
    "  s := 'open string   ",
    "END;",
    "",
    "",
    "",
    "END.",
};

// The lines one after another in text, each followed by filler, and views
// of them.
std::vector<std::string_view> HoldWithFiller(const Lines& lines, std::string_view filler, std::string& text) {
    text.clear();
    std::vector<std::size_t> starts;
    for (const std::string& line : lines) {
        starts.push_back(text.size());
        text += line;
        text += filler;
    }
    std::vector<std::string_view> views;
    for (std::size_t i = 0; i < lines.size(); ++i) views.emplace_back(text.data() + starts[i], lines[i].size());
    return views;
}

// Blocks of bytes are read past the end of a line: the bytes found there,
// however much they look like the opening of a comment or a string, or like
// the line going on, change no verdict.
TEST(VerifiedOutput, BytesPastLineEndsChangeNoVerdict) {
    const std::string_view fillers[] = {"(*(*(*(*(*(*(*(*(*", "//''{{{{//''{{{{//", "x1x1x1x1x1x1x1x1x1", "                  "};
    Random random;
    std::string inputText;
    std::string resultText;
    for (int round = 0; round < 2000; ++round) {
        const Lines input = RandomProgram(random);
        const Lines result = RandomResult(input, random);
        const std::string_view filler = fillers[round % std::size(fillers)];
        const ViewLineSource inputLines(HoldWithFiller(input, filler, inputText));
        const ViewLineSource resultLines(HoldWithFiller(result, filler, resultText));
        ASSERT_TRUE(AgreesWithWholeTokens(VerifyResult(inputLines, resultLines), input, result)) << "round " << round;
    }
}

// Cut at every length, a line of every kind of token ends at every kind of
// place in one.
const std::string kDenseLine = "  x:=Alpha+Beta1*(Gamma-2.5e-3)/Delta; s:='it''s';{ c }(*p*)y:=1;// tail";

// A line whose last byte is the last that can be read is read to its end,
// on either side, and judged as any other: whatever its length, whether the
// other side is longer or shorter.
TEST(VerifiedOutput, LineEndingWhereReadableMemoryEnds) {
    GuardedPage inputPage;
    GuardedPage resultPage;
    ASSERT_TRUE(inputPage.Ready() && resultPage.Ready());
    for (std::size_t length = 1; length <= kDenseLine.size(); ++length) {
        const std::string line = kDenseLine.substr(0, length);
        const std::string others[] = {line, "    " + TrimBlanks(line), TrimBlanks(line) + "z", line.substr(1)};
        for (const std::string& other : others) {
            const Lines input = {"begin", line};
            const Lines result = {"begin", other};
            const ViewLineSource inputLines({"begin", inputPage.AtEnd(line)});
            const ViewLineSource resultLines({"begin", resultPage.AtEnd(other)});
            ASSERT_TRUE(AgreesWithWholeTokens(VerifyResult(inputLines, resultLines), input, result))
                << line << " / " << other;
        }
    }
}

// The engine too reads a line whose last byte is the last that can be
// read to its end, and formats it as any other.
TEST(VerifiedOutput, EngineReadsLineEndingWhereReadableMemoryEnds) {
    GuardedPage page;
    ASSERT_TRUE(page.Ready());
    for (std::size_t length = 1; length <= kDenseLine.size(); ++length) {
        const std::string line = kDenseLine.substr(0, length);
        Session session;
        const ViewLineSource held({"begin", page.AtEnd(line)});
        NormalizeSource(held, EngineLists{session.Output, session.Dictionary, session.UsedUnits, session.RunWarnings},
                        DefaultOptions());
        EXPECT_EQ(session.Output.Items(), FormatLines({"begin", line})) << line;
    }
}

TEST(VerifiedOutput, EngineResultVerifies) {
    for (const bool hyphenation : {false, true}) {
        TFormatOptions options = DefaultOptions();
        options.Hyphenation = hyphenation;
        for (const std::uint8_t word : HyphenationCandidates) options.HyphenationWords.set(word);
        const Lines output = FormatLines(TrickyUnit, options);
        ASSERT_FALSE(output.empty());
        const VerificationResult verdict = VerifyResult(VectorLineSource(TrickyUnit), output);
        EXPECT_TRUE(verdict.Same) << "hyphenation " << hyphenation << ": input line " << verdict.InputLine
                                  << ", result line " << verdict.ResultLine;
    }
}

}  // namespace
}  // namespace zandrel::testing
