// Spacing of tokens on a line: operator forms, blank rules at words and
// brackets, comments and strings copied as written.
#include <gtest/gtest.h>

#include "engine/reserved_words.h"
#include "support/format_helpers.h"

namespace zandrel::testing {
namespace {

struct Case {
    const char* input;
    const char* expected;
};

class SpacingTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpacingTest, LineComesOutAsExpected) {
    // No identifier correction, so each case stands on its own.
    TFormatOptions options = DefaultOptions();
    options.CorrectIdentifiers = false;
    EXPECT_EQ(FormatOne(GetParam().input, options), GetParam().expected) << "input: " << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    OperatorsAndBrackets, SpacingTest,
    ::testing::Values(Case{"x:=y+1;", "x := y + 1;"}, Case{"a  ,b", "a, b"}, Case{"if(a)then", "if (a) then"},
                      Case{"Foo (x)", "Foo(x)"}, Case{"x: (a, b)", "x:  (a, b)"}, Case{"Foo(-1)", "Foo( - 1)"},
                      Case{"x := (-1)", "x := ( -1)"}, Case{"c in[1,2]", "c in [1, 2]"},
                      Case{"x:=-1", "x:=-1"}, Case{"x := -1", "x := -1"}, Case{"y := a-1", "y := a - 1"},
                      Case{"property P: Integer default -1", "property P: Integer default -1"},
                      Case{"p := @x", "p := @x"}, Case{"q(@x)", "q( @x)"},
                      Case{"class (TObject)", "class(TObject)"}, Case{"a.b", "a.b"}, Case{"a..b", "a..b"},
                      Case{"p^.x", "p^.x"}, Case{"s := #13", "s := #13"}, Case{"s := #13#10", "s := #13#10"},
                      Case{"x  :=  a   <>   b", "x := a <> b"}, Case{"a>=b", "a >= b"}));

INSTANTIATE_TEST_SUITE_P(
    CommentsAndStrings, SpacingTest,
    ::testing::Values(Case{"a {c}b", "a{c} b"}, Case{"a{c}b", "a{c}b"}, Case{"(* a := b *)", "(* a := b *)"},
                      Case{"x := 1;// end", "x := 1; // end"}, Case{"x := 1; // note", "x := 1; // note"},
                      Case{"x:=1;//a}b", "x := 1; //a}b"}, Case{"x := 'It''s';", "x := 'It''s';"},
                      Case{"{ a := b }", "{ a := b }"}, Case{"begin { note }", "begin{ note }"},
                      Case{"x := 1; { note }", "x := 1; { note }"}, Case{"x:=(*c*)begin", "x := (*c*) begin"},
                      Case{"x:={c}begin", "x := {c}begin"}, Case{"(*)x*)", "(*)x*)"},
                      Case{"(* a (* b *) c *)", "(* a (* b *) c*)"}, Case{"x := (* c *) 1", "x := (* c *) 1"},
                      Case{"a;//x", "a; //x"}, Case{"a := 'x // y'", "a := 'x // y'"},
                      Case{"{ (* } x", "{ (* } x"}, Case{"(* { *) x", "(* { *) x"}));

INSTANTIATE_TEST_SUITE_P(
    NumbersAndStrayCloses, SpacingTest,
    ::testing::Values(Case{"x := 1E-5", "x := 1E-5"}, Case{"y := 1.5e+3", "y := 1.5e+3"},
                      Case{"z := $1E-5", "z := $1E - 5"}, Case{"z := 1E-x", "z := 1E - x"},
                      Case{"a}b", "a} b"}, Case{"x := y}", "x := y}"}, Case{"x := y +}", "x := y + }"},
                      Case{"f(*)", "f(*)"}, Case{"(a *)", "(a*)"}, Case{"( *)", "( *)"}));

// A word ends where its bytes end, whatever they are and however long it
// is: the rarer word bytes, bytes above 127, and words around sixteen bytes.
INSTANTIATE_TEST_SUITE_P(
    WordsOfEveryKind, SpacingTest,
    ::testing::Values(Case{"x:=a$b+1;", "x := a$b + 1;"}, Case{"x:=ab%c!d?e;", "x := ab%c!d?e;"},
                      Case{"a\\b|c~d`e:=1;", "a\\b|c~d`e := 1;"}, Case{"x:=caf\xC3\xA9+1;", "x := caf\xC3\xA9 + 1;"},
                      Case{"abcdefghijklmno:=1;", "abcdefghijklmno := 1;"},
                      Case{"abcdefghijklmnop:=1;", "abcdefghijklmnop := 1;"},
                      Case{"abcdefghijklmnopq$r+1;", "abcdefghijklmnopq$r + 1;"},
                      Case{"Abcdefghijklmnopqrstuvwxyz_0123456789:=1;", "Abcdefghijklmnopqrstuvwxyz_0123456789 := 1;"}));

struct LiteralCase {
    const char* behaviour;
    std::vector<std::string> input;
    std::vector<std::string> expected;
};

// A literal over lines is one string: its lines are never re-indented,
// dropped, re-spaced, re-cased or broken, whatever the options; only the
// code around it is formatted.
TEST(Spacing, LiteralsOverLinesAreCopiedAsWritten) {
    const LiteralCase cases[] = {
        {"three quotes",
         {"begin s:='''", "    Hello   World  begin", "", "", "", "      again  ", "    ''';if a then b;", "end;"},
         {"BEGIN", "  s := '''", "    Hello   World  begin", "", "", "", "      again  ", "    ''';", "  IF a THEN",
          "    b;", "END;"}},
        {"five quotes holding three", {"s:='''''", "  a ''' b", "  ''''';x:=1;"},
         {"s := '''''", "  a ''' b", "  ''''';", "x := 1;"}},
        {"backquotes over lines, blanks at the opener's line end kept", {"s:=`one  ", "  two", "`+x;"},
         {"s := `one  ", "  two", "` + x;"}},
        {"backquotes on one line", {"x:=`a  b`+`c'd`;"}, {"x := `a  b` + `c'd`;"}},
        {"three quotes never closed: a string to the line end", {"s := '''", "    x:=1;"}, {"s := '''", "x := 1;"}},
        {"four quotes: a whole string", {"s := ''''", "x:=1;"}, {"s := ''''", "x := 1;"}},
        {"quotes after a closing one double it", {"s := 'a''''", "x:=1;", "''';"}, {"s := 'a''''", "x := 1;", "''';"}},
        {"closing quotes must start their line", {"s := '''", "  a ''';", "  ''';"}, {"s := '''", "  a ''';", "  ''';"}},
    };
    TFormatOptions options = DefaultOptions();
    options.WordsCorrecting = CaseUpper;
    options.Hyphenation = true;
    for (const std::uint8_t word : HyphenationCandidates) options.HyphenationWords.set(word);
    options.SuppressInBody = true;
    for (const LiteralCase& c : cases) EXPECT_EQ(FormatLines(c.input, options), c.expected) << c.behaviour;
}

// A UTF-8 byte order mark is no part of the first word and stays in front
// of the text; what follows the program's "end." is no code and stays as
// written, blanks and all.
TEST(Spacing, AByteOrderMarkAndTextAfterTheProgramsEndStayAsWritten) {
    TFormatOptions options = DefaultOptions();
    options.WordsCorrecting = CaseUpper;
    const LiteralCase cases[] = {
        {"byte order mark", {"\xEF\xBB\xBFunit u;", "interface"}, {"\xEF\xBB\xBFUNIT u;", "INTERFACE"}},
        {"byte order mark before blanks", {"\xEF\xBB\xBF  begin x:=1 end;"}, {"\xEF\xBB\xBF" "BEGIN x := 1 END;"}},
        {"byte order mark alone", {"\xEF\xBB\xBF"}, {"\xEF\xBB\xBF"}},
        {"text after the end", {"begin", "end.  then  x:=1 ", "", "", "", "  begin  end. "},
         {"BEGIN", "END.  then  x:=1 ", "", "", "", "  begin  end. "}},
        {"end and its point apart", {"end {c} . x:=1"}, {"END{c}. x:=1"}},
        {"a point after end inside brackets", {"x := (a end.b);"}, {"x := (a END.b);"}},
    };
    for (const LiteralCase& c : cases) EXPECT_EQ(FormatLines(c.input, options), c.expected) << c.behaviour;
}

TEST(Spacing, TabsBetweenTokensSeparateThemAndTabsInStringsStay) {
    EXPECT_EQ(FormatOne("end\telse"), "end else");
    EXPECT_EQ(FormatOne("x :=\t'a\tb';"), "x := 'a\tb';");
    EXPECT_EQ(FormatOne("x := 1; {a\tb}"), "x := 1; {a\tb}");
    EXPECT_EQ(FormatOne("\t\tx := 1;\t"), "x := 1;");
}

TEST(Spacing, ReservedWordsTakeTheChosenCase) {
    TFormatOptions options = DefaultOptions();
    const char* line = "Begin IF x THEN y End";
    const std::pair<int, const char*> cases[] = {
        {0, "Begin IF x THEN y End"}, {1, "begin if x then y end"}, {2, "BEGIN IF x THEN y END"},
        {3, "Begin If x Then y End"}, {200, "Begin If x Then y End"}};
    for (const auto& [wordsCase, expected] : cases) {
        options.WordsCorrecting = static_cast<std::uint8_t>(wordsCase);
        options.CorrectIdentifiers = false;
        EXPECT_EQ(FormatOne(line, options), expected) << "case " << wordsCase;
    }
}

}  // namespace
}  // namespace zandrel::testing
