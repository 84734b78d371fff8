// Formatting only some lines: the lines in range take the indentation a
// whole-file run gives them, every other line comes back as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/file_formatter.h"
#include "cli/line_list_view.h"

namespace zandrel::testing {
namespace {

using cli::FileFormatter;
using cli::FormatOutcome;

const std::vector<std::string> kRoutine = {
    "procedure P;",  // 1
    "begin",         // 2
    "if a then",     // 3
    "begin",         // 4
    "x:=1;",         // 5
    "",              // 6
    "",              // 7
    "y:=2;",         // 8
    "end;",          // 9
    "end;",          // 10
};

struct Case {
    const char* What;
    std::vector<LineRange> Ranges;
    bool Hyphenation;
    std::vector<std::string> Expected;
};

const std::vector<Case> kCases = {
    {"lines in range take their whole-file indentation",
     {{4, 5}},
     false,
     {"procedure P;", "begin", "if a then", "  begin", "    x := 1;", "", "", "y:=2;", "end;", "end;"}},
    {"several ranges, and one past the end",
     {{3, 3}, {9, 40}},
     false,
     {"procedure P;", "begin", "  if a then", "begin", "x:=1;", "", "", "y:=2;", "  end;", "end;"}},
    {"an empty line is dropped only when its line is in range",
     {{7, 7}},
     false,
     {"procedure P;", "begin", "if a then", "begin", "x:=1;", "", "y:=2;", "end;", "end;"}},
    {"the first of two empty lines stays in range",
     {{6, 6}},
     false,
     {"procedure P;", "begin", "if a then", "begin", "x:=1;", "", "", "y:=2;", "end;", "end;"}},
    {"a range of every line gives the whole-file result",
     {{1, 10}},
     false,
     {"procedure P;", "begin", "  if a then", "  begin", "    x := 1;", "", "    y := 2;", "  end;", "end;"}},
};

std::vector<std::string> FormatLines(const std::vector<std::string>& source, const std::vector<LineRange>& ranges,
                                     bool hyphenation) {
    TFormatOptions options = DefaultOptions();
    options.Hyphenation = hyphenation;
    FileFormatter formatter(options, false);
    formatter.SetLineRanges(ranges);
    IdentifierDictionary dictionary;
    FormatOutcome outcome;
    formatter.Format(cli::LineListView(source), dictionary, outcome);
    EXPECT_TRUE(outcome.Verification.Same);
    return outcome.Output.Items();
}

TEST(LineRanges, OnlyTheLinesInRangeChange) {
    for (const Case& c : kCases) EXPECT_EQ(FormatLines(kRoutine, c.Ranges, c.Hyphenation), c.Expected) << c.What;
}

TEST(LineRanges, ABreakFallsInsideTheRangeOnlyWithItsSourceLine) {
    const std::vector<std::string> source = {"begin", "if a then b;", "if c then d;", "end;"};
    EXPECT_EQ(FormatLines(source, {{2, 2}}, true),
              (std::vector<std::string>{"begin", "  if a then", "    b;", "if c then d;", "end;"}));
    EXPECT_EQ(FormatLines(source, {{3, 3}}, true),
              (std::vector<std::string>{"begin", "if a then b;", "  if c then", "    d;", "end;"}));
}

TEST(LineRanges, ARegionMarkedOffStaysAsWrittenInsideARange) {
    const std::vector<std::string> source = {"begin", "{ zandrel-fmt off }", "x:=1;", "{ zandrel-fmt on }",
                                             "y:=2;", "end;"};
    EXPECT_EQ(FormatLines(source, {{1, 6}}, false),
              (std::vector<std::string>{"begin", "{ zandrel-fmt off }", "x:=1;", "{ zandrel-fmt on }", "  y := 2;",
                                        "end;"}));
}

}  // namespace
}  // namespace zandrel::testing
