// A parallel run gives a file's words the spellings an earlier file gave
// them: only the bytes of those words change, every other byte and line
// stays as formatted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/respelled_lines.h"

namespace zandrel::testing {
namespace {

using cli::Respelling;

TStringList ListOf(const std::vector<std::string>& lines) {
    TStringList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

struct Case {
    const char* What;
    std::vector<std::string> Lines;
    std::vector<Respelling> Respellings;
    std::vector<std::string> Expected;
};

const std::vector<Case> kCases = {
    {"no respelling keeps every line", {"uses sysutils;", "", "begin end."}, {}, {"uses sysutils;", "", "begin end."}},
    {"a word on the first line", {"uses sysutils;", "x"}, {{0, 5, "SysUtils"}}, {"uses SysUtils;", "x"}},
    {"a word on the last line", {"a", "", "  writeln(x);"}, {{2, 2, "WriteLn"}}, {"a", "", "  WriteLn(x);"}},
    {"several words on one line",
     {"a := foo(bar, foo);"},
     {{0, 5, "Foo"}, {0, 9, "BAR"}, {0, 14, "FOO"}},
     {"a := Foo(BAR, FOO);"}},
    {"words on lines given out of order",
     {"foo;", "bar;", "baz;"},
     {{2, 0, "Baz"}, {0, 0, "Foo"}, {2, 0, "BAZ"}, {1, 0, "Bar"}},
     {"Foo;", "Bar;", "BAZ;"}},
    {"a long line and an empty one around it",
     {"", std::string(300, ' ') + "x"},
     {{1, 300, "X"}},
     {"", std::string(300, ' ') + "X"}},
    {"a place past the last line changes nothing", {"a"}, {{1, 0, "B"}}, {"a"}},
    {"a word that would run past its line changes nothing", {"ab", "c"}, {{0, 1, "BC"}}, {"ab", "c"}},
};

TEST(RespelledLines, OnlyTheRespelledWordsChange) {
    for (const Case& c : kCases) {
        TStringList lines = ListOf(c.Lines);
        cli::RespellLines(lines, c.Respellings);
        EXPECT_EQ(lines.Items(), c.Expected) << c.What;
    }
}

}  // namespace
}  // namespace zandrel::testing
