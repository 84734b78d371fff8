// Identifiers spelled as declared: a reference takes the one spelling its
// name is declared with in the files or the dictionaries; a name declared
// with several, or nowhere, and every declaration keep their own.
#include "cli/spellings_as_declared.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/file_formatter.h"
#include "platform/string_list.h"
#include "support/format_helpers.h"

namespace zandrel::cli {
namespace {

using testing::ModernOptions;

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The first file's result when the files, and a dictionary, are read first.
std::string Formatted(const std::vector<std::string>& files, const std::vector<std::string>& dictionary = {}) {
    DeclaredSpellings listed;
    for (const std::string& entry : dictionary) listed.Add(entry);
    SpellingsAsDeclared spellings(files.size());
    spellings.AddDictionary(listed);
    for (std::size_t i = 0; i < files.size(); ++i) spellings.Read(i, VectorLineSource(LinesOf(files[i])), ModernOptions());
    spellings.Merge(2);
    const auto view = spellings.For(0);
    const FormatOutcome outcome = FormatSource(LinesOf(files[0]), ModernOptions(), *view, false);
    std::string text;
    for (const std::string_view line : outcome.Output) text += std::string(line) + "\n";
    return text;
}

struct Case {
    const char* Behaviour;
    std::vector<std::string> Files;  // the first is formatted
    std::vector<std::string> Dictionary;
    const char* Expected;
};

TEST(SpellingsAsDeclared, AReferenceTakesTheOneSpellingItsNameIsDeclaredWith) {
    const std::vector<Case> cases = {
        {"variables, parameters, fields, constants and types of the file",
         {"type\n  TBox = record\n    FSize: Integer;\n  end;\nconst\n  MaxSize = 3;\n"
          "procedure Put(var ABox: tbox; AValue: Integer);\nbegin\n  abox.fsize := avalue + maxsize;\nend;\n"},
         {},
         "type\n  TBox = record\n    FSize: Integer;\n  end;\nconst\n  MaxSize = 3;\n"
         "procedure Put(var ABox: TBox; AValue: Integer);\nbegin\n  ABox.FSize := AValue + MaxSize;\nend;\n"},
        {"enumeration members and generic parameters",
         {"type\n  TColor = (clRed, clGreen);\n  TList<T> = class\n    procedure Add(Item: t);\n  end;\n"
          "var\n  C: tcolor;\nbegin\n  c := CLRED;\nend.\n"},
         {},
         "type\n  TColor = (clRed, clGreen);\n  TList<T> = class\n    procedure Add(Item: T);\n  end;\n"
         "var\n  C: TColor;\nbegin\n  C := clRed;\nend.\n"},
        {"another file's declaration, and a dictionary's",
         {"begin\n  GLOBALCOUNT := inttostr(1);\nend.\n", "var\n  GlobalCount: string;\n"},
         {"IntToStr"},
         "begin\n  GlobalCount := IntToStr(1);\nend.\n"},
        {"a name declared nowhere keeps each of its spellings; nothing is picked up",
         {"begin\n  Alpha := alpha + ALPHA;\nend.\n"},
         {},
         "begin\n  Alpha := alpha + ALPHA;\nend.\n"},
        {"a name declared with two spellings keeps each, declarations as written",
         {"var\n  Total: Integer;\nbegin\n  total := TOTAL;\nend.\n", "var\n  TOTAL: Integer;\n"},
         {},
         "var\n  Total: Integer;\nbegin\n  total := TOTAL;\nend.\n"},
        {"a dictionary that spells a declared name otherwise makes it ambiguous",
         {"var\n  Count: Integer;\nbegin\n  count := 1;\nend.\n"},
         {"COUNT"},
         "var\n  Count: Integer;\nbegin\n  count := 1;\nend.\n"},
        {"a declaration never takes another spelling, a reference does",
         {"var\n  myname: Integer;\n", "procedure P(MYNAME: Integer);\nbegin\nend;\n", "begin\n  MyName := 1;\nend.\n"},
         {"MyName"},
         "var\n  myname: Integer;\n"},
        {"units of a uses clause, exported names and a method's type declare nothing and stay as written",
         {"unit Tools;\ninterface\nuses sysutils;\ntype\n  TTool = class\n    procedure Run;\n  end;\n"
          "procedure Go;\nexports go;\nimplementation\nprocedure ttool.Run;\nbegin\n  ttool(nil).run;\n  go;\nend;\n"
          "procedure Go;\nbegin\nend;\nend.\n",
          "unit SysUtils;\n"},
         {},
         "unit Tools;\ninterface\nuses sysutils;\ntype\n  TTool = class\n    procedure Run;\n  end;\n"
         "procedure Go;\nexports go;\nimplementation\nprocedure ttool.Run;\nbegin\n  TTool(nil).Run;\n  Go;\nend;\n"
         "procedure Go;\nbegin\nend;\nend.\n"},
        {"the members of an enumeration an include file holds are declarations",
         {"(\n  A_NONE,\n  A_BSR\n);\n", "type\n  TOp = (a_none, a_bsr);\n"},
         {},
         "(\n  A_NONE,\n  A_BSR\n);\n"},
        {"the type of a variant part without a tag name is no declaration",
         {"type\n  TPair = record\n    case integer of\n      0: (Whole: Int64);\n  end;\nvar\n  N: INTEGER;\n"},
         {"Integer"},
         "type\n  TPair = record\n    case Integer of\n      0: (Whole: Int64);\n  end;\nvar\n  N: Integer;\n"},
        {"the generic type a method heading qualifies is no declaration",
         {"procedure tbox<T>.Put;\nbegin\n  TBOX.Create;\nend;\n", "type\n  TBox<T> = class\n  end;\n"},
         {},
         "procedure tbox<T>.Put;\nbegin\n  TBox.Create;\nend;\n"},
        {"a name that ends another branch of a conditional is no declaration",
         {"var\n  N: {$ifdef A}Int64; {$else}integer; {$endif}\n  M: INTEGER;\n"},
         {"Integer"},
         "var\n  N: {$ifdef A}Int64; {$else}Integer; {$endif}\n  M: Integer;\n"},
        {"words that are keywords only in some places, declared as names",
         {"var\n  Out: Text;\n  Package: Integer;\n  Generic: Integer;\n  Operator: Char;\n"
          "begin\n  Writeln(OUT, package, GENERIC, operator);\nend.\n"},
         {"Integer", "Char"},
         "var\n  Out: Text;\n  Package: Integer;\n  Generic: Integer;\n  Operator: Char;\n"
         "begin\n  Writeln(Out, Package, Generic, Operator);\nend.\n"},
        {"an operator whose symbol holds < or >, and the declarations after it",
         {"operator >< (const a, b: TVec): TVec;\nprocedure Scale(Factor: Integer);\nbegin\n  factor := A;\nend;\n"},
         {},
         "operator >< (const a, b: TVec): TVec;\nprocedure Scale(Factor: Integer);\nbegin\n  Factor := a;\nend;\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Formatted(c.Files, c.Dictionary), c.Expected) << c.Behaviour;
}

TEST(SpellingsAsDeclared, TheTableKnowsEachSpellingOnceAndTellsANameWithSeveral) {
    DeclaredSpellings table;
    for (const char* spelling : {"Handle", "Handle", "Count", "HANDLE", "handle", "Count"}) table.Add(spelling);
    ASSERT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.SpellingsOf(0), (std::vector<std::string_view>{"Handle", "HANDLE", "handle"}));
    EXPECT_TRUE(table.HasSeveral(0));
    EXPECT_FALSE(table.HasSeveral(1));
    EXPECT_TRUE(table.Find("HANDLE", FoldedHash("HANDLE")).Several);
    EXPECT_EQ(table.Find("count", FoldedHash("count")).Spelling, "Count");
    EXPECT_FALSE(table.Find("Other", FoldedHash("Other")).Found);

    DeclaredSpellings more;
    more.Add("count");
    more.AddAll(table);
    EXPECT_EQ(more.Count(), 2u);
    EXPECT_TRUE(more.HasSeveral(0)) << "count and Count";
    EXPECT_EQ(more.SpellingsOf(1).size(), 3u);
}

}  // namespace
}  // namespace zandrel::cli
