// Where zandrel-fmt's options come from: flags, then --settings, then the
// nearest .zandrel.ini above each file, then its own defaults; the desktop
// program's settings are not read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "support/zandrel_fmt_runner.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBlock = "begin\nx;\nend;\n";

// kBlock formatted with a step of n.
std::string Indented(int n) { return "begin\n" + std::string(static_cast<std::size_t>(n), ' ') + "x;\nend;\n"; }

class ProjectSettings : public ZandrelFmt {
protected:
    // proj/ and proj/sub/ have settings of their own, proj/sub/deep/ has
    // none and other/ none above it in the tree.
    void SetUp() override {
        for (const char* folder : {"proj/sub/deep", "other"}) fs::create_directories(dir_.Path() / folder);
        dir_.Write("proj/.zandrel.ini", "[Converting]\r\nStep=4\r\n");
        dir_.Write("proj/sub/.zandrel.ini", "[Converting]\r\nStep=3\r\n");
        for (const char* file : {"proj/a.pas", "proj/sub/b.pas", "proj/sub/deep/c.pas", "other/d.pas"})
            dir_.Write(file, kBlock);
        dir_.Write("mine.ini", "[Converting]\r\nStep=1\r\n");
        // The desktop program's settings, where it would find them.
        dir_.Write("zandrel.INI", "[Converting]\r\nStep=8\r\n");
    }
    std::string Files() const {
        std::string files;
        for (const char* file : {"proj/a.pas", "proj/sub/b.pas", "proj/sub/deep/c.pas", "other/d.pas"})
            files += " " + Quoted(dir_.File(file));
        return files;
    }
};

TEST_F(ProjectSettings, TheNearestFileAboveEachFileDecides) {
    const Result result = Run("--stdout -j 1" + Files());
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, Indented(4) + Indented(3) + Indented(3) + Indented(2));
    EXPECT_EQ(Run("--stdout -j 4" + Files()).Out, result.Out) << "however the work is shared";
}

TEST_F(ProjectSettings, StandardInputTakesTheSettingsOfTheWorkingDirectory) {
    EXPECT_EQ(RunIn(dir_.File("proj/sub/deep"), "-", kBlock).Out, Indented(3));
    EXPECT_EQ(RunIn(dir_.File("proj"), "", kBlock).Out, Indented(4));
    EXPECT_EQ(RunIn(dir_.File("other"), "-", kBlock).Out, Indented(2)) << "the desktop program's settings do not count";
}

TEST_F(ProjectSettings, TheSettingsFlagBeatsTheProjectsFilesAndFlagsBeatBoth) {
    EXPECT_EQ(Run("--stdout --settings " + Quoted(dir_.File("mine.ini")) + Files()).Out,
              Indented(1) + Indented(1) + Indented(1) + Indented(1));
    EXPECT_EQ(Run("--stdout --step 5 --settings " + Quoted(dir_.File("mine.ini")) + " " + Quoted(dir_.File("proj/a.pas"))).Out,
              Indented(5));
    EXPECT_EQ(Run("--stdout --step 6" + Files()).Out, Indented(6) + Indented(6) + Indented(6) + Indented(6));
    EXPECT_EQ(RunIn(dir_.File("proj"), "--settings /dev/null -", kBlock).Out, Indented(2));
}

TEST_F(ProjectSettings, SettingsFromAPipeAreRefusedRatherThanReadInPart) {
    // Its first key would take the whole text, and the file would be
    // formatted with defaults for every key after it.
    const std::string pipe = dir_.File("settings.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(std::system(("timeout 20 sh -c \"printf 'Step=1' > " + Quoted(pipe) + "\" &").c_str()), 0);
    const Result result = Run("--stdout --settings " + Quoted(pipe) + " " + Quoted(dir_.File("proj/a.pas")));
    EXPECT_EQ(result.Status, 2);
    EXPECT_EQ(result.Err, pipe + ": error: a pipe can be read only once; name a settings file\n");
    EXPECT_EQ(result.Out, "");
}

TEST_F(ProjectSettings, TheLayoutIsModernUnlessSettingsOrAFlagSayOtherwise) {
    constexpr const char* kCall = "Foo(-1);\n";
    dir_.Write("proj/.zandrel.ini", "[Converting]\r\nLayout=0\r\n");
    EXPECT_EQ(RunIn(dir_.File("other"), "-", kCall).Out, "Foo(-1);\n");
    EXPECT_EQ(RunIn(dir_.File("proj"), "-", kCall).Out, "Foo( - 1);\n");
    EXPECT_EQ(RunIn(dir_.File("proj"), "--layout modern -", kCall).Out, "Foo(-1);\n");
    EXPECT_EQ(RunIn(dir_.File("other"), "--layout classic -", kCall).Out, "Foo( - 1);\n");
}

TEST_F(ProjectSettings, AProjectFileCanAskForResultsInPlace) {
    dir_.Write("proj/sub/.zandrel.ini", "[Preferences]\r\nReplace=1\r\n[Converting]\r\nStep=3\r\n");
    ASSERT_EQ(Run(Files()).Status, 0);
    EXPECT_EQ(TempDir::Read(dir_.File("proj/a.new")), Indented(4));
    EXPECT_EQ(TempDir::Read(dir_.File("proj/sub/b.pas")), Indented(3));
    EXPECT_EQ(TempDir::Read(dir_.File("proj/sub/b.~pa")), kBlock);
    EXPECT_EQ(TempDir::Read(dir_.File("other/d.new")), Indented(2));
}

}  // namespace
}  // namespace zandrel::testing
