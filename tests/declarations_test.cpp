// Names the compiler keeps as written stay as written: every name at its
// declaration, the names of exports and external clauses, used units; the
// directive words are keywords only where they act as directives. Other
// references take the dictionary's spelling.
#include <gtest/gtest.h>

#include "engine/declarations.h"
#include "engine/reserved_words.h"
#include "support/format_helpers.h"

namespace zandrel::testing {
namespace {

// Every name of the cases in another spelling, met first: a name keeps its
// own spelling only where it is kept as written.
const std::vector<std::string> kOtherSpellings = {
    "RED GREEN BLUE TCOLOR TDIRECTION FORWARD BACKWARD EXTERNAL PUBLIC PRIVATE PROTECTED PUBLISHED DOWORK",
    "MYUNIT OTHERUNIT MYPROG MYLIB UNIT1 TFOO TBAR FNAME NAME VALUE GETNAME SETNAME ITEMS INDEX TLIST T COUNT",
    "AMAX LIMIT L1 DONE CREATE X Y Z A B TREC KIND TKIND CVALUE IVALUE FX LIBC FOO_NAME MAX TPROC TSET",
    "EXCEPTION E DATA ANY"};

struct KeptCase {
    const char* behaviour;
    std::vector<std::string> input;
    std::vector<std::string> expected;
};

std::vector<std::string> FormatAfterOtherSpellings(const std::vector<std::string>& input,
                                                   const TFormatOptions& options = DefaultOptions()) {
    Session session;
    session.Format(kOtherSpellings, options);
    return session.Format(input, options);
}

class NamesKeptAsWritten : public ::testing::TestWithParam<KeptCase> {};

TEST_P(NamesKeptAsWritten, WhileReferencesTakeTheDictionarysSpelling) {
    EXPECT_EQ(FormatAfterOtherSpellings(GetParam().input), GetParam().expected) << GetParam().behaviour;
}

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.behaviour; }

INSTANTIATE_TEST_SUITE_P(
    Declarations, NamesKeptAsWritten,
    ::testing::Values(
        KeptCase{"unit heading and used units",
                 {"unit Unit1;", "interface", "uses MyUnit, otherUnit in 'o.pas';", "implementation", "end."},
                 {"unit Unit1;", "interface", "uses MyUnit, otherUnit in'o.pas';", "implementation", "end."}},
        KeptCase{"program heading", {"program MyProg(input);", "begin x := Done end."},
                 {"program MyProg(input);", "begin X := DONE end."}},
        KeptCase{"library heading and exports",
                 {"library MyLib;", "exports DoWork name 'doWork', Max index 3;", "end."},
                 {"library MyLib;", "exports DoWork name'doWork', Max index 3;", "end."}},
        KeptCase{"enumeration members, constants, variables",
                 {"type TColor = (red, Green, blue = 5);", "const Limit = 10;", "var Done: Boolean;",
                  "begin Done := red end."},
                 {"type TColor = (red, Green, blue = 5);", "const Limit = 10;", "var Done: Boolean;",
                  "begin DONE := RED end."}},
        KeptCase{"the members of an enumeration an include file holds", {"(", "red,", "Green", ")"},
                 {"(", "  red,", "  Green", "  )"}},
        KeptCase{"anonymous enumerations and sets", {"var Kind: (kNone, kSome);", "type TSet = set of (Any, Data);"},
                 {"var Kind:  (kNone, kSome);", "type TSet = set of (Any, Data);"}},
        KeptCase{"class: fields, methods, parameters, properties",
                 {"type Exception = class(TBar)", "private", "FName: string;",
                  "procedure SetName(const Value: string); virtual;", "public",
                  "constructor Create(aMax: Integer = Limit);",
                  "property Name: string read FName write SetName;",
                  "property Items[Index: Integer]: TFoo read GetName; default;", "end;"},
                 {"type Exception = class(TBAR)", "  private", "    FName: string;",
                  "    procedure SetName(const Value: string); virtual;", "  public",
                  "    constructor Create(aMax: Integer = LIMIT);",
                  "    property Name: string read FNAME write SETNAME;",
                  "    property Items[Index: Integer]: TFOO read GETNAME; default;", "  end;"}},
        KeptCase{"generic type parameters and routine type parameters",
                 {"type TList<T> = class", "Items: array of T;", "end;", "TProc = procedure(x: Integer) of object;"},
                 {"type TList < T > = class", "    Items: array of T;", "  end;",
                  "  TProc = procedure(x: Integer) of object;"}},
        KeptCase{"record variant parts",
                 {"type TRec = record", "case Kind: TKind of", "0: (cValue: Char);", "1: (iValue, x: Integer);",
                  "end;"},
                 {"type TRec = record", "    case Kind: TKIND of", "    0:  (cValue: Char);",
                  "    1:  (iValue, x: Integer);", "  end;"}},
        KeptCase{"external routine: its name and index arguments",
                 {"procedure DoWork(a, b: Integer); cdecl; external libc name foo_name;"},
                 {"procedure DoWork(a, b: Integer); cdecl; external LIBC NAME foo_name;"}},
        KeptCase{"method heading, labels, locals",
                 {"procedure TFoo.SetName(const Value: string);", "label l1;", "var z: Integer;",
                  "begin FName := VALUE; goto L1; l1: z := a; end;"},
                 {"procedure TFoo.SetName(const Value: string);", "label l1;", "var z: Integer;",
                  "begin FNAME := VALUE; goto L1; L1: Z := A; end;"}},
        KeptCase{"generic routine", {"function Max<T>(a, b: T): T;", "begin Max := A; end;"},
                 {"function Max < T > (a, b: T): T;", "begin MAX := A; end;"}},
        KeptCase{"declarations of an include file, told from its statements",
                 {"TFoo = record", "Data: Integer;", "end;", "x := Data;"},
                 {"TFoo = record", "Data: Integer;", "end;", "X := DATA;"}},
        KeptCase{"a declaration whose value an include file gives ends at the next section",
                 {"const Any: TSet =", "{$i any.inc}", "type TColor = (red);"},
                 {"const Any: TSET =", "  {$i any.inc}", "type TColor = (red);"}}));

// A directive word is a keyword as a directive and a name elsewhere: it
// takes the keyword case, or is kept or corrected as a name.
INSTANTIATE_TEST_SUITE_P(
    DirectiveWords, NamesKeptAsWritten,
    ::testing::Values(
        KeptCase{"as enumeration members",
                 {"type TDirection = (Forward, Backward, External, Public, Private, Protected, Published);"},
                 {"type TDirection = (Forward, Backward, External, Public, Private, Protected, Published);"}},
        KeptCase{"as names in statements", {"begin x := Forward + external + Public; end."},
                 {"begin X := FORWARD + EXTERNAL + PUBLIC; end."}},
        KeptCase{"as routine directives", {"procedure Later; FORWARD;", "procedure DoWork; EXTERNAL;"},
                 {"procedure Later; forward;", "procedure DoWork; external;"}},
        KeptCase{"as the directives of variables", {"var y: Integer; cvar; EXTERNAL;", "z: Integer; PUBLIC name 'z';"},
                 {"var y: Integer; cvar; external;", "  z: Integer; public NAME'z';"}},
        KeptCase{"the first of a section is a variable", {"var External: Integer;"}, {"var External: Integer;"}},
        KeptCase{"as visibility sections, also after strict and right after the heading",
                 {"type TFoo = class PRIVATE", "strict PROTECTED x: Integer;", "PUBLISHED property Public: Integer;",
                  "end;"},
                 {"type TFoo = class private", "  strict protected x: Integer;",
                  "  published property Public: Integer;", "  end;"}}));

TEST(DirectiveWords, TakeTheKeywordCaseOnlyAsDirectives) {
    TFormatOptions options = DefaultOptions();
    options.WordsCorrecting = CaseUpper;
    EXPECT_EQ(FormatAfterOtherSpellings({"type TDirection = (Forward, Public);", "procedure Later; forward;"}, options),
              (std::vector<std::string>{"TYPE TDirection = (Forward, Public);", "  PROCEDURE Later; FORWARD;"}));
}

TEST(DirectiveWords, AndDeclaredNamesAreReadAlikeInTheModernLayout) {
    TFormatOptions options = ModernOptions();
    options.WordsCorrecting = CaseUpper;
    EXPECT_EQ(FormatAfterOtherSpellings({"type TDirection = (Forward, Public);",
                                         "TFoo = class private FName: string; public property Name: string read FName; end;",
                                         "procedure Later; forward;", "begin x := Forward; end."},
                                        options),
              (std::vector<std::string>{"TYPE TDirection = (Forward, Public);",
                                        "  TFoo = CLASS PRIVATE FName: STRING; PUBLIC PROPERTY Name: STRING READ FNAME; END;",
                                        "PROCEDURE Later; FORWARD;", "BEGIN X := FORWARD; END."}));
}

// Names declared in one file are kept there whatever another file spelled
// them; the dictionary still picks their spelling up.
TEST(DeclaredNames, KeepTheirSpellingAcrossFilesAndArePickedUp) {
    Session session;
    EXPECT_EQ(session.Format({"var RED: Integer;"}, DefaultOptions()), std::vector<std::string>{"var RED: Integer;"});
    EXPECT_EQ(session.Format({"type TColor = (red, green);", "begin writeln(red) end."}, DefaultOptions()),
              (std::vector<std::string>{"type TColor = (red, green);", "begin writeln(RED) end."}));
    EXPECT_EQ(session.Format({"x := GREEN;"}, DefaultOptions()), std::vector<std::string>{"x := green;"});
}

// The reader on its own, as another layout or a table of declarations
// feeds it: a word, a symbol, a literal at a time.
TEST(DeclarationReader, TellsNamesAtTheirDeclarationTokenByToken) {
    struct Step {
        const char* text;
        int id;         // of a word; -1 for a symbol, -2 for a literal
        bool declared;  // what the reader says of a word
    };
    const Step steps[] = {
        {"type", id::Type, false}, {"TFoo", 0, true}, {"=", -1, false}, {"(", -1, false}, {"a", 0, true},
        {",", -1, false}, {"Forward", 0, true}, {")", -1, false}, {";", -1, false},
        {"procedure", id::Procedure, false}, {"Bar", 0, true}, {"(", -1, false}, {"x", 0, true}, {":", -1, false},
        {"TFoo", 0, false}, {")", -1, false}, {";", -1, false}, {"external", id::External, false},
        {"'lib'", -2, false}, {"name", 0, false}, {"bar_name", 0, true}, {";", -1, false},
        {"begin", id::Begin, false}, {"Forward", 0, false}, {"end", id::End, false},
    };
    DeclarationReader reader;
    for (const Step& step : steps) {
        if (step.id == -1) {
            reader.Symbol(step.text[0]);
        } else if (step.id == -2) {
            reader.Literal();
        } else {
            if (step.id == id::External) {
                EXPECT_TRUE(reader.DirectiveIsKeyword(id::External));
            }
            if (std::string_view(step.text) == "Forward") {
                EXPECT_FALSE(reader.DirectiveIsKeyword(id::Forward));
            }
            EXPECT_EQ(reader.Word(step.text, step.id), step.declared) << step.text;
        }
    }
}

}  // namespace
}  // namespace zandrel::testing
