// zandrel-fmt's output modes, parallel runs and the faults it must survive
// without losing a byte of the user's sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "support/zandrel_fmt_runner.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnformatted = "unit A;\r\ninterface\r\nimplementation\r\nprocedure P;\r\nbegin\r\nx:=1;\r\nend;\r\nend.\r\n";
constexpr const char* kFormatted = "unit A;\r\ninterface\r\nimplementation\r\nprocedure P;\r\nbegin\r\n  x := 1;\r\nend;\r\nend.\r\n";

class Modes : public ZandrelFmt {
protected:
    // A small tree: two sources needing changes, one already formatted, and a
    // file of another kind that is left alone.
    void MakeTree() {
        fs::create_directories(dir_.Path() / "src" / "sub");
        dir_.Write("src/a.pas", kUnformatted);
        dir_.Write("src/sub/b.PP", "x:=1;\n");
        dir_.Write("src/sub/done.inc", "x := 1;\n");
        dir_.Write("src/notes.txt", "x:=1;");
    }
    std::string Src() const { return Quoted(dir_.File("src")); }
    fs::file_time_type Stamp(const char* name) const { return fs::last_write_time(dir_.File(name)); }
};

TEST_F(Modes, CheckListsExactlyTheFilesThatWouldChangeAndWritesNothing) {
    MakeTree();
    const Result result = Run("--check " + Src());
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, dir_.File("src/a.pas") + "\n" + dir_.File("src/sub/b.PP") + "\n");
    EXPECT_FALSE(fs::exists(dir_.File("src/a.new")));
}

TEST_F(Modes, AFormattedTreePassesTheCheck) {
    MakeTree();
    EXPECT_EQ(Run("--in-place " + Src()).Status, 0);
    EXPECT_EQ(TempDir::Read(dir_.File("src/a.pas")), kFormatted);
    EXPECT_EQ(TempDir::Read(dir_.File("src/a.~pa")), kUnformatted);
    EXPECT_EQ(TempDir::Read(dir_.File("src/sub/b.PP")), "x := 1;\n");
    EXPECT_FALSE(fs::exists(dir_.File("src/sub/done.~in"))) << "an unchanged file is neither backed up nor written";
    const Result check = Run("--check " + Src());
    EXPECT_EQ(check.Status, 0);
    EXPECT_EQ(check.Out, "");
}

TEST_F(Modes, DiffPrintsTheChangesAsAUnifiedDiff) {
    const std::string source = dir_.Write("b.pas", "x:=1;\ny := 2;\n");
    const Result result = Run("--diff " + Quoted(source));
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "--- " + source + "\n+++ " + source + " (normalized)\n@@ -1,2 +1,2 @@\n-x:=1;\n+x := 1;\n y := 2;\n");
    EXPECT_EQ(Run("--diff " + Quoted(dir_.Write("c.pas", "y := 2;\n"))).Status, 0);
}

TEST_F(Modes, TheDiffPatchesASourceWithoutAFinalLineEndIntoItsResult) {
    if (std::system("patch --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "patch is not installed";
    for (const std::string text : {"x:=1;\ny := 2;", "y := 2;"}) {
        const std::string source = dir_.Write("d.pas", text);
        const std::string formatted = Run("--stdout " + Quoted(source)).Out;
        const Result diff = Run("--diff " + Quoted(source));
        EXPECT_EQ(diff.Status, 1) << text;
        const std::string patchFile = dir_.Write("d.diff", diff.Out);
        ASSERT_EQ(std::system(("patch -s " + Quoted(source) + " " + Quoted(patchFile)).c_str()), 0) << diff.Out;
        EXPECT_EQ(TempDir::Read(source), formatted);
    }
}

TEST_F(Modes, AnUnchangedResultIsNotWrittenAgain) {
    const std::string source = dir_.Write("a.pas", kUnformatted);
    ASSERT_EQ(Run(Quoted(source)).Status, 0);
    const auto stamp = Stamp("a.new");
    fs::last_write_time(dir_.File("a.new"), stamp - std::chrono::hours(1));
    ASSERT_EQ(Run(Quoted(source)).Status, 0);
    EXPECT_EQ(Stamp("a.new"), stamp - std::chrono::hours(1));
}

TEST_F(Modes, TheSettingsFileDecidesOptionsAndReplaceModeAndFlagsOverrideIt) {
    const std::string settings = dir_.Write("my.ini", "[Preferences]\r\nReplace=1\r\n[Converting]\r\nStep=4\r\n");
    const std::string source = dir_.Write("a.pas", "begin\nx;\nend;\n");
    EXPECT_EQ(Run("--settings " + Quoted(settings) + " " + Quoted(source)).Status, 0);
    EXPECT_EQ(TempDir::Read(source), "begin\n    x;\nend;\n");
    EXPECT_EQ(TempDir::Read(dir_.File("a.~pa")), "begin\nx;\nend;\n");
    EXPECT_EQ(Run("--settings " + Quoted(settings) + " --step 1 --stdout " + Quoted(source)).Out, "begin\n x;\nend;\n");
    EXPECT_EQ(Run("--settings " + Quoted(dir_.File("none.ini")) + " -").Status, 2);
    EXPECT_EQ(Run("--settings " + Quoted(dir_.Path().string()) + " -").Status, 2);  // a folder
    const Result none = Run("--settings /dev/null -", "begin\nx;\nend;\n");  // no settings: the defaults
    EXPECT_EQ(none.Status, 0) << none.Err;
    EXPECT_EQ(none.Out, "begin\n  x;\nend;\n");
}

TEST_F(Modes, ResultsSettleToAFixedPointUnlessOnePassIsAsked) {
    // The classic layout changes its own result here: a blank rule sees the
    // blank its first run put before the comment.
    EXPECT_EQ(Run("--layout classic -", "x;{c}y\n").Out, "x; {c} y\n");
    EXPECT_EQ(Run("--layout classic --single-pass -", "x;{c}y\n").Out, "x; {c}y\n");
}

TEST_F(Modes, ParallelRunsGiveTheResultsOfARunInOrder) {
    // The same identifiers in other spellings, so that later files depend on
    // the spellings earlier ones added to the dictionary.
    fs::create_directories(dir_.Path() / "many");
    const char* spellings[] = {"Alpha", "ALPHA", "alpha", "AlPhA"};
    for (int i = 0; i < 40; ++i) {
        const std::string name = "many/f" + std::to_string(100 + i) + ".pas";
        dir_.Write(name, std::string("program P;\nuses Unit") + std::to_string(i % 3) + ", " + spellings[i % 4] +
                             "Unit;\nbegin\n" + spellings[(i / 4) % 4] + " := Beta" + std::to_string(i % 5) +
                             " + " + spellings[(i + 1) % 4] + ";\nend.\n");
    }
    const std::string many = Quoted(dir_.File("many"));
    const Result one = Run("-j 1 --layout classic --stdout --uses --save-dictionary " + many);
    const std::string dictionaryOne = TempDir::Read(dir_.File("words.lst"));
    fs::remove(dir_.File("words.lst"));
    const Result eight = Run("-j 8 --layout classic --stdout --uses --save-dictionary " + many);
    EXPECT_EQ(one.Status, 0);
    EXPECT_EQ(eight.Out, one.Out);
    EXPECT_EQ(eight.Err, one.Err);
    EXPECT_EQ(TempDir::Read(dir_.File("words.lst")), dictionaryOne);
    EXPECT_NE(one.Out.find("Alpha := Beta0 + Alpha;"), std::string::npos) << one.Out.substr(0, 200);
}

TEST_F(Modes, ALaterFileTakesTheSpellingAnEarlierFileGaveANameHoweverTheWorkIsShared) {
    // Long files are formatted first when several files are formatted at a
    // time, and short files next to each other together. The long last file
    // spells every name otherwise than the files before it; the short ones
    // spell Delta, Zeta and a unit otherwise than the long first file, and
    // c.pas uses them as b.pas spelled them; the names of used units stay
    // as written, as the compiler looks them up, but are listed as spelled.
    // Beta is in the dictionary already; a long hexadecimal literal is a
    // number, kept as written.
    fs::create_directories(dir_.Path() / "order");
    auto longFile = [](const std::string& head, const std::string& line) {
        std::string text = head + "begin\n";
        for (int i = 0; i < 4000; ++i) text += line + std::to_string(i % 7) + ";\n";
        return text + "end.\n";
    };
    dir_.Write("order/a.pas", longFile("uses DeltaUnit;\n", "  Delta := Zeta + Epsilon"));
    dir_.Write("order/b.pas", "uses DELTAUNIT;\nbegin Gamma := Beta + $ABCDEFABCDEFABCDEFABCDEF; DELTA := ZETA; end.\n");
    dir_.Write("order/c.pas", "uses deltaunit, zeta;\nbegin gamma := delta; end.\n");
    dir_.Write("order/d.pas", "x := $abcdefabcdefabcdefabcdef;\n");
    dir_.Write("order/z.pas", longFile("uses DELTAUNIT;\n", "  GAMMA := BETA + EPSILON"));
    const std::string order = Quoted(dir_.File("order"));
    auto run = [&](const char* jobs) {
        dir_.Write("words.lst", "Beta\r\n");
        Result result = Run(std::string("-j ") + jobs + " --layout classic --stdout --uses --save-dictionary " + order);
        result.Out += TempDir::Read(dir_.File("words.lst"));
        return result;
    };
    const Result one = run("1");
    EXPECT_NE(one.Out.find("Gamma := Beta + $ABCDEFABCDEFABCDEFABCDEF; Delta := Zeta;"), std::string::npos);
    EXPECT_NE(one.Out.find("uses deltaunit, zeta;\nbegin Gamma := Delta;"), std::string::npos);
    EXPECT_NE(one.Out.find("\n  Gamma := Beta + Epsilon0;"), std::string::npos);
    EXPECT_NE(one.Out.find("x := $abcdefabcdefabcdefabcdef;"), std::string::npos);
    EXPECT_EQ(one.Err.find("error"), std::string::npos) << one.Err;
    EXPECT_NE(one.Err.find("DeltaUnit\nZeta\n"), std::string::npos) << one.Err;
    for (const char* otherwise : {"GAMMA", "DELTA :=", "gamma", "ZETA", "delta;", "EPSILON"}) {
        EXPECT_EQ(one.Out.find(otherwise), std::string::npos) << otherwise;
        EXPECT_EQ(one.Err.find(otherwise), std::string::npos) << otherwise;
    }
    EXPECT_EQ(one.Err.find("zeta"), std::string::npos) << one.Err;
    for (const char* jobs : {"2", "4"}) {
        const Result many = run(jobs);
        EXPECT_EQ(many.Out, one.Out) << "-j " << jobs;
        EXPECT_EQ(many.Err, one.Err) << "-j " << jobs;
        EXPECT_EQ(many.Status, one.Status) << "-j " << jobs;
    }
}

TEST_F(Modes, FaultsNameThePathLoseNothingAndTheOtherFilesGoOn) {
    const std::string first = dir_.Write("first.pas", "x:=1;");
    const std::string blocked = dir_.Write("blocked.pas", "y:=2;");
    fs::create_directories(dir_.File("blocked.new"));  // the result cannot take its name
    const std::string unreadable = dir_.File("missing.pas");
    const std::string last = dir_.Write("last.pas", "z:=3;");
    const Result result = Run(Quoted(first) + " " + Quoted(blocked) + " " + Quoted(unreadable) + " " + Quoted(last));
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(dir_.File("blocked.new") + ": error: "), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find(unreadable + ": error: File not found"), std::string::npos) << result.Err;
    EXPECT_EQ(TempDir::Read(blocked), "y:=2;");
    EXPECT_EQ(TempDir::Read(dir_.File("first.new")), "x := 1;\n");
    EXPECT_EQ(TempDir::Read(dir_.File("last.new")), "z := 3;\n");
}

TEST_F(Modes, OutputThatCannotBeWrittenFailsTheCallInEveryMode) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to write to";
    const std::string source = dir_.Write("a.pas", kUnformatted);
    for (const char* mode : {"--stdout", "--check", "--diff"}) {
        SCOPED_TRACE(mode);
        const std::string command = std::string(ZANDREL_FMT) + " --dictionary /dev/null " + mode + " " +
                                    Quoted(source) + " > /dev/full 2> " + Quoted(dir_.File("err.txt"));
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
        EXPECT_EQ(TempDir::Read(dir_.File("err.txt")), "<stdout>: error: write failed\n");
    }
}

TEST_F(Modes, ABackupThatCannotBeMadeStopsTheWriteInPlace) {
    const std::string source = dir_.Write("a.pas", "x:=1;");
    fs::create_directories(dir_.File("a.~pa"));  // the backup name is taken by a folder
    const Result result = Run("--in-place " + Quoted(source));
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(source + ": error: Cannot make a backup of " + source), std::string::npos) << result.Err;
    EXPECT_EQ(TempDir::Read(source), "x:=1;");
}

TEST_F(Modes, WritingInPlaceKeepsThePermissionBits) {
    const std::string source = dir_.Write("a.pas", "x:=1;");
    ::chmod(source.c_str(), 0640);
    ASSERT_EQ(Run("--in-place " + Quoted(source)).Status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(source.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace zandrel::testing
