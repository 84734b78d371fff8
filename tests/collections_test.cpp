// What a run collects and drops besides formatting: empty lines, used units,
// warnings, and the identifier dictionary shared by the runs of a session.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/format_helpers.h"

namespace zandrel::testing {
namespace {

std::vector<std::string> WithEmptyLines(bool suppressDouble, bool suppressInBody) {
    TFormatOptions options = DefaultOptions();
    options.SuppressDouble = suppressDouble;
    options.SuppressInBody = suppressInBody;
    return FormatLines(Lines(R"(
unit U;
interface
implementation



procedure P;
begin
  x := 1;

  y := 2;
end;

end.)"),
                       options);
}

TEST(EmptyLines, DoubleEmptyLinesAreSuppressedWhenChosen) {
    const auto suppressed = WithEmptyLines(true, false);
    EXPECT_EQ(std::count(suppressed.begin(), suppressed.end(), ""), 3);
    const auto kept = WithEmptyLines(false, false);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), ""), 5);
}

TEST(EmptyLines, EmptyLinesInsideBodiesAreSuppressedWhenChosen) {
    const auto output = WithEmptyLines(false, true);
    EXPECT_EQ(output, Lines(R"(
unit U;
interface
implementation



procedure P;
begin
  x := 1;
  y := 2;
end;

end.)"));
}

TEST(UsedUnits, UnitsOfBothPartsAreCollectedOnce) {
    Session session;
    const std::vector<std::string> unit = {"unit U;", "interface", "uses A, B;", "implementation",
                                           "uses b, C in 'c.pas';", "end."};
    session.Format(unit, DefaultOptions());
    session.Format(unit, DefaultOptions());
    EXPECT_EQ(session.UsedUnits.Names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(UsedUnits, ProgramUsesClausesAreCollectedToo) {
    Session session;
    session.Format({"program P;", "uses Crt, SysUtils;", "begin", "end."}, DefaultOptions());
    EXPECT_EQ(session.UsedUnits.Names(), (std::vector<std::string>{"Crt", "SysUtils"}));
}

TEST(Warnings, AnElseWithoutIfIsReportedWithItsLineAndStillFormatted) {
    Session session;
    const auto output = session.Format({"procedure P;", "begin", "x := 1;", "else", "y := 2;", "end;"}, DefaultOptions());
    ASSERT_EQ(session.RunWarnings.Count(), 1);
    EXPECT_EQ(session.RunWarnings[0], "Unexpected reserved word ELSE. Line 4");
    EXPECT_EQ(output.size(), 6u);
    session.Format({"x;"}, DefaultOptions());
    EXPECT_EQ(session.RunWarnings.Count(), 0) << "each run starts with no warnings";
}

TEST(Identifiers, FirstSpellingMetIsKeptAndNumbersAreNotPickedUp) {
    Session session;
    EXPECT_EQ(session.Format({"MyVar := myvar + MYVAR + 123 + 1.5E3 + $FF + 1st + 1E-5 + 1E;"}, DefaultOptions()),
              std::vector<std::string>{"MyVar := MyVar + MyVar + 123 + 1.5E3 + $FF + 1st + 1E-5 + 1E;"});
    std::vector<std::string> entries(session.Dictionary.begin(), session.Dictionary.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"1E", "1st", "MyVar"}));
    // Hexadecimal, binary and octal numbers of any length keep their own
    // spelling; "$", "%" and "&" without a digit of their base are words.
    const std::string numbers = "A := $abcdef0123 + $ABCDEF0123 + $7fffffffffffffff + %1010101010101010101010101010101010 "
                                "+ &17777777777777 + $Ff;";
    EXPECT_EQ(session.Format({numbers}, DefaultOptions()), std::vector<std::string>{numbers});
    EXPECT_EQ(session.Format({"b := $G + %2 + &8 + $g;"}, DefaultOptions()),
              std::vector<std::string>{"b := $G + %2 + &8 + $G;"});
}

TEST(Identifiers, DictionaryCarriesOverRunsAndCanBeSwitchedOff) {
    Session session;
    session.Format({"Foo := 1;"}, DefaultOptions());
    EXPECT_EQ(session.Format({"FOO := 2;"}, DefaultOptions()), std::vector<std::string>{"Foo := 2;"});
    TFormatOptions off = DefaultOptions();
    off.CorrectIdentifiers = false;
    EXPECT_EQ(session.Format({"FOO := bar;"}, off), std::vector<std::string>{"FOO := bar;"});
    EXPECT_EQ(session.Dictionary.Count(), 1u);
}

// Enough words for the index to grow while they go in, some equal but for
// letter case to an earlier one, which stays the one found.
TEST(Identifiers, WordsAddedTogetherAreKeptAsWhenAddedOneByOne) {
    std::vector<std::pair<std::string, std::uint64_t>> words;
    for (int i = 0; i < 3000; ++i) {
        std::string word = (i % 7 == 3 ? "NAME" : "Name") + std::to_string(i % 2500);
        const std::uint64_t hash = FoldedHash(std::string_view(word));
        words.emplace_back(std::move(word), hash);
    }
    IdentifierDictionary oneByOne, together;
    for (const auto& [word, hash] : words) oneByOne.Add(word, hash);
    auto moved = words;
    together.AddAll(moved);
    EXPECT_EQ(together.InsertionOrder(), oneByOne.InsertionOrder());
    EXPECT_TRUE(std::equal(together.begin(), together.end(), oneByOne.begin(), oneByOne.end()));
    for (const auto& [word, hash] : words) {
        ASSERT_NE(together.Find(word), nullptr) << word;
        EXPECT_EQ(*together.Find(word), *oneByOne.Find(word));
    }
}

TEST(Identifiers, WordsInCommentsAndStringsAreLeftAlone) {
    Session session;
    session.Format({"Foo := 1;"}, DefaultOptions());
    EXPECT_EQ(session.Format({"x := 'FOO'; { FOO } // FOO"}, DefaultOptions()),
              std::vector<std::string>{"x := 'FOO'; { FOO }// FOO"});
    EXPECT_EQ(session.Dictionary.Count(), 2u);  // Foo and x
}

TEST(Identifiers, ClassBodyWordsAreLowerCasedButKeptInTheDictionary) {
    Session session;
    const auto output = session.Format(Lines(R"(
unit U;
interface
type
TFoo = class
procedure Read;
property X: Integer READ FX WRITE SetX DEFAULT 0;
procedure WMPaint(var Msg: TMessage); MESSAGE WM_PAINT;
procedure Y(MESSAGE: Integer);
end;
implementation
end.)"),
                                       DefaultOptions());
    EXPECT_EQ(output[4], "    procedure Read;");
    EXPECT_EQ(output[5], "    property X: Integer read FX write SetX default 0;");
    EXPECT_EQ(output[6], "    procedure WMPaint(var Msg: TMessage); message WM_PAINT;");
    EXPECT_EQ(output[7], "    procedure Y(MESSAGE: Integer);");
    EXPECT_NE(session.Dictionary.Find("write"), nullptr);
    EXPECT_EQ(*session.Dictionary.Find("write"), "WRITE");
}

TEST(Run, FormattingTwiceGivesTheSameLines) {
    Session session;
    const auto input = Lines(R"(
unit U;
interface
uses A;
implementation
procedure P;
begin
if x then y else z;
end;
end.)");
    const auto first = session.Format(input, DefaultOptions());
    const auto dictionarySize = session.Dictionary.Count();
    EXPECT_EQ(session.Format(input, DefaultOptions()), first);
    EXPECT_EQ(session.Dictionary.Count(), dictionarySize);
}

// The output list keeps the storage of its last lines for the next run:
// nothing of them may show in a shorter or a longer output that follows.
TEST(Run, AnOutputListUsedBeforeGivesWhatAFreshOneGives) {
    const std::vector<std::vector<std::string>> inputs = {
        {"program LongerLinesFirst;", "begin WriteLn('a rather long line of text', 12345, 'and more'); end."},
        {"x", "", "", "y"},
        {"unit U; interface implementation end.", "{ a comment", "over lines }", "begin end."},
    };
    Session reused;
    for (const auto& input : inputs) EXPECT_EQ(reused.Format(input, DefaultOptions()), FormatLines(input));
}

TEST(Run, EmptyAndBlankInputs) {
    EXPECT_TRUE(FormatLines({}).empty());
    EXPECT_EQ(FormatLines({"   \t  "}), std::vector<std::string>{""});
}

}  // namespace
}  // namespace zandrel::testing
