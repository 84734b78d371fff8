// What a modern run does besides laying lines out (its golden files show
// that): the warnings and used units it collects, the empty lines it
// drops, and where lines broken after keywords go.
#include <gtest/gtest.h>

#include "engine/reserved_words.h"
#include "support/format_helpers.h"

namespace zandrel::testing {
namespace {

TEST(ModernLayout, WarnsOfAnElseOnlyWhereNoIfCaseOrTryOwnsIt) {
    struct Case {
        const char* Name;
        std::vector<std::string> Source;
        std::vector<std::string> Warnings;
    };
    const Case cases[] = {
        {"else of the exception handlers", {"begin", "try x; except on E: X do a; else b; end;", "end."}, {}},
        {"else of a case", {"begin", "case i of 1: a; else b; end;", "end."}, {}},
        {"else if chain", {"begin", "if a then b else if c then d else e;", "end."}, {}},
        {"else after the if's semicolon", {"begin", "if a then b;", "else c;", "end."},
         {"Unexpected reserved word ELSE. Line 3"}},
    };
    for (const Case& c : cases) {
        Session session;
        session.Format(c.Source, ModernOptions());
        EXPECT_EQ(session.RunWarnings.Items(), c.Warnings) << c.Name;
    }
}

TEST(ModernLayout, CollectsTheUnitsOfUsesClausesAndNoSectionNames) {
    Session session;
    session.Format(Lines(R"(
unit U;
interface
uses
  Classes, SysUtils;
resourcestring
  SHello = 'hello';
implementation
uses Math;
end.
)"),
                   ModernOptions());
    EXPECT_EQ(session.UsedUnits.Names(), (std::vector<std::string>{"Classes", "SysUtils", "Math"}));
}

TEST(ModernLayout, DropsEmptyLinesInBodiesOnlyWhereAsked) {
    const std::vector<std::string> source = Lines(R"(
procedure P;

var
  X: Integer;

begin
  X := 1;

  X := 2;
end;
)");
    TFormatOptions options = ModernOptions();
    options.SuppressInBody = true;
    EXPECT_EQ(FormatLines(source, options),
              Lines("\nprocedure P;\n\nvar\n  X: Integer;\n\nbegin\n  X := 1;\n  X := 2;\nend;"));
}

TEST(ModernLayout, LinesBrokenAfterKeywordsGoWhereTheirFirstTokenGoes) {
    TFormatOptions options = ModernOptions();
    options.Hyphenation = true;
    for (const int keyword : {id::Begin, id::Then, id::Else, id::Semicolon}) options.HyphenationWords.set(keyword);
    EXPECT_EQ(FormatLines({"procedure P;", "begin if A then B else C; D; end;"}, options),
              (std::vector<std::string>{"procedure P;", "begin", "  if A then", "    B else", "    C;", "  D;", "end;"}));
}

}  // namespace
}  // namespace zandrel::testing
