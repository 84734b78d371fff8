// zandrel-fmt in the modern layout spells identifiers as they are declared:
// a file's result depends only on the file and the declarations the call
// knows, never on the other files' results or their order; dictionaries of
// declarations are built from trees and named by projects.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/zandrel_fmt_runner.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

class DeclaredSpellings : public ZandrelFmt {
protected:
    // A unit declaring names, and two files using them in other spellings;
    // "ShapeRank" is declared with two spellings.
    void SetUp() override {
        for (const char* folder : {"src", "bin", "proj/dicts"}) fs::create_directories(dir_.File(folder));
        dir_.Write("src/shapes.pas",
                   "unit Shapes;\ninterface\ntype\n  TShape = class\n    ShapeRank: Integer;\n    procedure Draw;\n  end;\n"
                   "implementation\nprocedure TShape.Draw;\nbegin\nend;\nend.\n");
        dir_.Write("src/main.pas",
                   "program Main;\nuses shapes;\nvar\n  TheShape: TSHAPE;\nbegin\n  theshape.draw;\n  TheShape.SHAPERANK := 1;\nend.\n");
        dir_.Write("src/more.pas",
                   "procedure More(SHAPERANK: Integer);\nbegin\n  tshape(nil).DRAW;\n  shaperank := shaperank;\nend;\n");
    }
    std::string NewText(const std::string& name) const { return TempDir::Read(dir_.File("src/" + name + ".new")); }
};

TEST_F(DeclaredSpellings, AFileGetsTheSameResultAloneAsWithOthersInAnyOrderOnAnyNumberOfCores) {
    const std::string shapes = Quoted(dir_.File("src/shapes.pas"));
    const std::string main = Quoted(dir_.File("src/main.pas"));
    const std::string more = Quoted(dir_.File("src/more.pas"));
    ASSERT_EQ(Run("-j 1 " + shapes + " " + main + " " + more).Status, 0);
    const std::string mainNew = NewText("main");
    const std::string moreNew = NewText("more");
    EXPECT_EQ(mainNew,
              "program Main;\nuses shapes;\nvar\n  TheShape: TShape;\nbegin\n  TheShape.Draw;\n  TheShape.SHAPERANK := 1;\nend.\n");
    EXPECT_EQ(moreNew,
              "procedure More(SHAPERANK: Integer);\nbegin\n  TShape(nil).Draw;\n  shaperank := shaperank;\nend;\n");

    ASSERT_EQ(Run("-j 3 " + more + " " + main + " " + shapes).Status, 0);
    EXPECT_EQ(NewText("main"), mainNew) << "other order, other cores";
    EXPECT_EQ(NewText("more"), moreNew);

    // Alone, with the tree's declarations in a dictionary that keeps the
    // names declared in several spellings.
    const std::string tree = Quoted(dir_.File("tree.lst"));
    const Result built = Run("--build-dictionary " + tree + " --several-spellings " + Quoted(dir_.File("src")));
    ASSERT_EQ(built.Status, 0) << built.Err;
    ASSERT_EQ(Run("--dictionary " + tree + " " + main).Status, 0);
    EXPECT_EQ(NewText("main"), mainNew) << "alone";
    ASSERT_EQ(Run("--dictionary " + tree + " " + more).Status, 0);
    EXPECT_EQ(NewText("more"), moreNew) << "alone";
    EXPECT_EQ(Run("--stdout --stdin-filepath " + more + " --dictionary " + tree, TempDir::Read(dir_.File("src/more.pas")))
                  .Out,
              moreNew)
        << "an editor's buffer";
    // Left out of the dictionary, SHAPERANK has only the spelling more.pas
    // gives it.
    ASSERT_EQ(Run("--build-dictionary " + tree + " " + Quoted(dir_.File("src"))).Status, 0);
    EXPECT_EQ(Run("--stdout --dictionary " + tree + " " + more).Out,
              "procedure More(SHAPERANK: Integer);\nbegin\n  TShape(nil).Draw;\n  SHAPERANK := SHAPERANK;\nend;\n");
}

TEST_F(DeclaredSpellings, ADictionaryOfATreeHoldsItsDeclaredSpellingsAndTellsTheNamesLeftOut) {
    dir_.Write("src/wide.pas", std::string("\xFF\xFEu\0n\0", 6));
    const Result result = Run("--build-dictionary " + Quoted(dir_.File("tree.lst")) + " " + Quoted(dir_.File("src")));
    EXPECT_EQ(result.Status, 2) << "a file that cannot be read";
    EXPECT_NE(result.Err.find(dir_.File("src/wide.pas") + ": error: UTF-16 text is not supported"), std::string::npos)
        << result.Err;
    EXPECT_EQ(TempDir::Read(dir_.File("tree.lst")), "Draw\r\nMain\r\nMore\r\nShapes\r\nTheShape\r\nTShape\r\n");
    EXPECT_NE(result.Err.find("SHAPERANK is declared with several spellings and left out: SHAPERANK (" +
                              dir_.File("src/more.pas") + ":1), ShapeRank (" + dir_.File("src/shapes.pas") + ":5)"),
              std::string::npos)
        << result.Err;

    EXPECT_EQ(Run("--build-dictionary " + Quoted(dir_.File("none/tree.lst")) + " " + Quoted(dir_.File("src/main.pas")))
                  .Status,
              2)
        << "a dictionary that cannot be written";
    EXPECT_EQ(Run("--build-dictionary " + Quoted(dir_.File("x.lst"))).Status, 2) << "no tree";
    EXPECT_EQ(Run("--several-spellings " + Quoted(dir_.File("src/main.pas"))).Status, 2) << "no dictionary to build";
}

TEST_F(DeclaredSpellings, AProjectNamesItsDictionariesRelativeToItsSettingsAndTheCommandLineAddsOne) {
    dir_.Write("proj/.zandrel.ini", "[Converting]\r\nDictionaries=dicts/gui.lst, ../shared.lst,missing.lst\r\n");
    dir_.Write("proj/dicts/gui.lst", "TButton\r\n");
    dir_.Write("shared.lst", "TStream\r\n");
    dir_.Write("mine.lst", "TForm\r\n");
    const std::string unit = dir_.Write("proj/u.pas", "var\n  b: tbutton;\n  s: tstream;\n  f: tform;\n");
    const Result result = Run("--stdout --dictionary " + Quoted(dir_.File("mine.lst")) + " " + Quoted(unit));
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "var\n  b: TButton;\n  s: TStream;\n  f: TForm;\n");
    EXPECT_NE(result.Err.find("Cannot open file " + dir_.File("proj/missing.lst") + "; its spellings are not used"),
              std::string::npos)
        << result.Err;
}

// The dictionary beside the program is the classic layout's, and one grown
// by runs cannot be saved where spellings come from declarations.
TEST_F(DeclaredSpellings, OnlyTheClassicLayoutReadsAndSavesTheDictionaryOfWordsMet) {
    const std::string program = dir_.File("bin/zandrel-fmt");
    fs::copy_file(ZANDREL_FMT, program);
    dir_.Write("bin/words.lst", "FooBar\r\n");
    dir_.Write("empty.ini", "");
    const auto run = [&](const std::string& layout) {
        const std::string command = "cd '" + dir_.Path().string() + "' && printf 'foobar := 1;\\n' | '" + program +
                                    "' -q --settings empty.ini --layout " + layout + " > out.txt";
        std::system(command.c_str());
        return TempDir::Read(dir_.File("out.txt"));
    };
    EXPECT_EQ(run("classic"), "FooBar := 1;\n");
    EXPECT_EQ(run("modern"), "foobar := 1;\n");

    const Result refused = Run("--save-dictionary " + Quoted(dir_.File("src/main.pas")));
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("--build-dictionary"), std::string::npos) << refused.Err;
    EXPECT_FALSE(fs::exists(dir_.File("src/main.new")));
    EXPECT_EQ(Run("--no-identifiers --save-dictionary " + Quoted(dir_.File("src/main.pas"))).Status, 0)
        << "identifiers left as written";
}

}  // namespace
}  // namespace zandrel::testing
