// zandrel-fmt as editors and repositories call it: some lines only, regions
// marked off, a buffer on standard input formatted as its file would be.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/zandrel_fmt_runner.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRoutine = "procedure P;\nbegin\nx:=1;\ny:=2;\nz:=3;\nend;\n";

TEST_F(ZandrelFmt, LinesLimitTheChangesToTheirRanges) {
    EXPECT_EQ(Run("--lines 3:3 --lines=5:5 -", kRoutine).Out, "procedure P;\nbegin\n  x := 1;\ny:=2;\n  z := 3;\nend;\n");
    const std::string file = dir_.Write("a.pas", kRoutine);
    EXPECT_EQ(Run("--check --lines 1:2 " + Quoted(file)).Status, 0) << "lines already formatted";
    EXPECT_EQ(Run("--check --lines 2:4 " + Quoted(file)).Status, 1);
    for (const char* bad : {"--lines 3", "--lines 0:2", "--lines 4:3", "--lines 2:x", "--lines", "--lines 1:2 a b"})
        EXPECT_EQ(Run(bad).Status, 2) << bad;
    fs::create_directories(dir_.File("src"));
    dir_.Write("src/a.pas", kRoutine);
    dir_.Write("src/b.pas", kRoutine);
    const Result folder = Run("--lines 1:2 " + Quoted(dir_.File("src")));
    EXPECT_EQ(folder.Status, 2);
    EXPECT_NE(folder.Err.find("--lines applies to one file"), std::string::npos) << folder.Err;
}

TEST_F(ZandrelFmt, RegionsMarkedOffComeBackAsWrittenInParallelRunsToo) {
    // The second file's region loses two empty lines when formatted: the
    // name after it, which the first file declared, must still be re-spelled
    // on its own line, and none inside the region.
    fs::create_directories(dir_.File("src"));
    dir_.Write("src/a.pas", "var FooBar: Integer;\n");
    dir_.Write("src/b.pas",
               "begin\n{ zandrel-fmt off }\nfoobar:=2;\n\n\n\n{ zandrel-fmt on }\nFOOBAR := 3;\nfoobar:=4;\nend;\n");
    const Result one = Run("-j 1 --stdout " + Quoted(dir_.File("src")));
    EXPECT_EQ(one.Out,
              "var FooBar: Integer;\nbegin\n{ zandrel-fmt off }\nfoobar:=2;\n\n\n\n{ zandrel-fmt on }\n  FooBar := 3;\n"
              "  FooBar := 4;\nend;\n");
    const Result two = Run("-j 2 --stdout " + Quoted(dir_.File("src")));
    EXPECT_EQ(two.Out, one.Out);
}

TEST_F(ZandrelFmt, StandardInputIsFormattedAsTheFileItsPathNames) {
    fs::create_directories(dir_.File("project/src"));
    dir_.Write("project/.zandrel.ini", "[Converting]\r\nStep=4\r\n");
    const std::string path = dir_.File("project/src/u.pas");
    const std::string onDisk = dir_.Write("project/src/u.pas", "the file itself is never read\n");
    const Result result = Run("--stdin-filepath " + Quoted(path), "begin\nx;\nelse\nend;\n");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "begin\n    x;\n    else\nend;\n");
    EXPECT_NE(result.Err.find(path + ":3: warning: Unexpected reserved word ELSE"), std::string::npos) << result.Err;
    EXPECT_EQ(TempDir::Read(onDisk), "the file itself is never read\n");
    EXPECT_FALSE(fs::exists(dir_.File("project/src/u.new")));

    const Result check = Run("--check --stdin-filepath " + Quoted(path), "begin\nx;\nend;\n");
    EXPECT_EQ(check.Status, 1);
    EXPECT_EQ(check.Out, path + "\n");
    EXPECT_EQ(Run("--stdin-filepath " + Quoted(path) + " " + Quoted(onDisk)).Status, 2);
}

}  // namespace
}  // namespace zandrel::testing
