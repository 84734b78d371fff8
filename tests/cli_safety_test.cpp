// What zandrel-fmt never overwrites, however it is called: a file reached by
// two paths, names that two files map to, links, the leftovers of a killed
// run, an unreadable settings file, a dictionary cut short by a NUL byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <unistd.h>

#include "support/zandrel_fmt_runner.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSource = "x:=1;\r\n";
constexpr const char* kResult = "x := 1;\r\n";

class Safety : public ZandrelFmt {
protected:
    std::string Read(const std::string& name) const { return TempDir::Read(dir_.File(name)); }
    bool Exists(const std::string& name) const { return fs::exists(fs::symlink_status(dir_.File(name))); }
    std::vector<std::string> LeftoverNames() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_.Path()))
            if (entry.path().filename().string().rfind(".zandrel-", 0) == 0) found.push_back(entry.path().filename());
        return found;
    }
};

TEST_F(Safety, AFileReachedByTwoPathsIsFormattedOnceAndItsBackupKeepsTheOriginal) {
    fs::create_directories(dir_.File("src"));
    const std::string source = dir_.Write("src/a.pas", kSource);
    fs::create_symlink("a.pas", dir_.File("src/link.pas"));
    const std::string twice[] = {
        Quoted(dir_.File("src")) + " " + Quoted(source),
        Quoted(source) + " " + Quoted(dir_.File("src/../src/a.pas")),
        Quoted(dir_.File("src/link.pas")) + " " + Quoted(source),
    };
    for (const std::string& paths : twice) {
        SCOPED_TRACE(paths);
        dir_.Write("src/a.pas", kSource);
        const Result result = Run("--in-place " + paths);
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(Read("src/a.pas"), kResult);
        EXPECT_EQ(Read("src/a.~pa"), kSource);
    }
}

TEST_F(Safety, AFileWhoseResultOrBackupNameAnotherFileTookIsRefusedAndNothingIsLost) {
    struct Case {
        const char* Flags;
        std::vector<std::string> Files;  // in the order given, each holding kSource
        const char* Refused;
        const char* Message;  // after "REFUSED: error: ", "@" standing for the folder
        std::map<std::string, std::string> After;
    };
    const Case cases[] = {
        {"--in-place", {"proj.dpr", "proj.dpk"}, "proj.dpk",
         "its backup name @proj.~dp is also the backup of @proj.dpr; not written",
         {{"proj.dpr", kResult}, {"proj.~dp", kSource}, {"proj.dpk", kSource}}},
        {"", {"foo.pas", "foo.inc"}, "foo.inc", "its result name @foo.new is also the result of @foo.pas; not written",
         {{"foo.new", kResult}, {"foo.inc", kSource}}},
        // A result name that is itself a file of the call, whichever comes first.
        {"", {"bar.pas", "bar.new"}, "bar.pas", "its result name @bar.new is itself one of the sources; not written",
         {{"bar.new", kResult}, {"bar.~ne", kSource}, {"bar.pas", kSource}}},
        {"", {"bar.new", "bar.pas"}, "bar.pas", "its result name @bar.new is itself one of the sources; not written",
         {{"bar.new", kResult}, {"bar.~ne", kSource}, {"bar.pas", kSource}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Files[0] + " " + c.Files[1]);
        TempDir dir;
        std::string paths;
        for (const std::string& name : c.Files) paths += " " + Quoted(dir.Write(name, kSource));
        const Result result = Run(std::string("-q ") + c.Flags + paths);
        EXPECT_EQ(result.Status, 2);
        std::string message = c.Message;
        for (std::size_t at; (at = message.find('@')) != std::string::npos;) message.replace(at, 1, dir.File(""));
        EXPECT_EQ(result.Err, dir.File(c.Refused) + ": error: " + message + "\n");
        for (const auto& [name, text] : c.After) EXPECT_EQ(TempDir::Read(dir.File(name)), text) << name;
    }
}

TEST_F(Safety, ANamedLinkIsFollowedAndStaysALinkWhileLinksInAFolderArePassedOver) {
    fs::create_directories(dir_.File("real"));
    fs::create_directories(dir_.File("links"));
    dir_.Write("real/a.pas", kSource);
    dir_.Write("real/words.lst", "Kept\r\n");
    fs::create_symlink("../real/a.pas", dir_.File("links/a.pas"));
    fs::create_symlink("../real/words.lst", dir_.File("links/words.lst"));
    const Result named = Run("--in-place --layout classic --save-dictionary --dictionary " +
                             Quoted(dir_.File("links/words.lst")) + " " + Quoted(dir_.File("links/a.pas")));
    EXPECT_EQ(named.Status, 0) << named.Err;
    EXPECT_TRUE(fs::is_symlink(dir_.File("links/a.pas")));
    EXPECT_TRUE(fs::is_symlink(dir_.File("links/words.lst")));
    EXPECT_EQ(Read("real/a.pas"), kResult);
    EXPECT_EQ(Read("real/a.~pa"), kSource) << "the backup lies beside the file formatted";
    EXPECT_FALSE(Exists("links/a.~pa"));
    EXPECT_EQ(Read("real/words.lst"), "Kept\r\nx\r\n");

    dir_.Write("real/a.pas", kSource);
    const Result searched = Run("--in-place " + Quoted(dir_.File("links")));
    EXPECT_EQ(searched.Status, 0) << searched.Err;
    EXPECT_EQ(Read("real/a.pas"), kSource) << "a link met in a folder is not followed";
}

// Standard input is read once however many passes a parallel run makes.
TEST_F(Safety, BothDashAndDevStdinAreStandardInput) {
    for (const char* name : {"-", "/dev/stdin"}) {
        const Result result = Run(name, kSource);
        EXPECT_EQ(result.Status, 0) << name << result.Err;
        EXPECT_EQ(result.Out, kResult) << name;
    }
    const std::string other = Quoted(dir_.Write("b.pas", "y:=2;\r\n"));
    for (const char* layout : {"classic", "modern"})
        EXPECT_EQ(Run(std::string("-j 2 --stdout --layout ") + layout + " " + other + " -", kSource).Out,
                  "y := 2;\r\n" + std::string(kResult))
            << layout;
}

TEST_F(Safety, ARunClearsTheTemporariesKilledRunsLeftAndOnlyThose) {
    const std::string source = dir_.Write("a.pas", kSource);
    // No process can have a number above the system's highest.
    std::ifstream maxFile("/proc/sys/kernel/pid_max");
    long pidMax = 4194304;
    maxFile >> pidMax;
    const std::string dead = ".zandrel-" + std::to_string(pidMax + 1) + "-0.tmp";
    const std::string alive = ".zandrel-" + std::to_string(::getpid()) + "-0.tmp";
    for (const std::string& name : {dead, alive, std::string(".zandrel-notes.tmp"), std::string("zandrel-1-0.tmp")})
        dir_.Write(name, "left");
    EXPECT_EQ(Run("--in-place " + Quoted(source)).Status, 0);
    EXPECT_FALSE(Exists(dead));
    EXPECT_TRUE(Exists(alive)) << "a run still going keeps its temporaries";
    EXPECT_TRUE(Exists(".zandrel-notes.tmp"));
    EXPECT_TRUE(Exists("zandrel-1-0.tmp"));
}

TEST_F(Safety, WithoutBackupsTheFileIsStillReplacedWhole) {
    const std::string settings = dir_.Write("project.ini", "[Preferences]\r\nBackup=0\r\n");
    for (const std::string& flags : {std::string("--no-backup"), "--settings " + Quoted(settings), std::string()}) {
        SCOPED_TRACE(flags);
        // Last, the project's own settings file beside the source.
        if (flags.empty()) dir_.Write(".zandrel.ini", "[Preferences]\r\nBackup=0\r\n");
        const std::string source = dir_.Write("a.pas", kSource);
        EXPECT_EQ(Run("--in-place " + flags + " " + Quoted(source)).Status, 0);
        EXPECT_EQ(Read("a.pas"), kResult);
        EXPECT_FALSE(Exists("a.~pa"));
        EXPECT_EQ(LeftoverNames(), std::vector<std::string>{});
    }
    const std::string source = dir_.Write("a.pas", kSource);
    EXPECT_EQ(Run("--in-place --backup " + Quoted(source)).Status, 0);
    EXPECT_EQ(Read("a.~pa"), kSource) << "--backup overrides the project's Backup=0";
}

TEST_F(Safety, ASettingsFileThatCannotBeReadStopsTheCallBeforeAnyFileIsTouched) {
    fs::create_directories(dir_.File("folder.ini"));
    const std::string source = dir_.Write("a.pas", kSource);
    for (const std::string& settings : {dir_.File("missing.ini"), dir_.File("folder.ini")}) {
        SCOPED_TRACE(settings);
        const Result result = Run("--in-place --settings " + Quoted(settings) + " " + Quoted(source));
        EXPECT_EQ(result.Status, 2);
        EXPECT_NE(result.Err.find(settings + ": error: "), std::string::npos) << result.Err;
        EXPECT_EQ(Read("a.pas"), kSource);
        EXPECT_FALSE(Exists("a.~pa"));
    }
}

TEST_F(Safety, ADictionaryCutShortByANulByteIsReportedAndNeverSavedOver) {
    const std::string words = dir_.Write("words.lst", std::string("Alpha\r\nBeta\r\nGam\0ma\r\nDelta\r\n", 27));
    const std::string before = Read("words.lst");
    const Result result = Run("--stdout --layout classic --save-dictionary -", "NewName:=1;\r\n");
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(words + ": warning: a NUL byte at line 3 ends the dictionary; the entries after it were "
                                      "not read\n"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find(words + ": error: the dictionary holds a NUL byte at line 3; it was not saved\n"),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(result.Out, "NewName := 1;\r\n");
    EXPECT_EQ(Read("words.lst"), before);

    // One source reads only its own words' entries, and still says where the file stops.
    const Result single = Run("--stdout -", "Delta:=1;\r\n");
    EXPECT_EQ(single.Status, 0);
    EXPECT_NE(single.Err.find(words + ": warning: a NUL byte at line 3 ends"), std::string::npos) << single.Err;
}

}  // namespace
}  // namespace zandrel::testing
