// Putting a result on disk: where runs and saves write, backups, the
// written lines and the check against the source file.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "results/result_file.h"
#include "results/source_check.h"
#include "support/temp_dir.h"

namespace zandrel {
namespace {

using testing::TempDir;

TEST(ResultFile, RunAndSaveTargetsFollowTheReplacePreference) {
    struct Case {
        std::string Path;
        bool Replace;
        std::string RunOutput;
        bool BackUpFirst;
        std::string SaveTarget;
    };
    const Case cases[] = {
        {"src/A.PAS", false, "src/A.new", false, "src/A.new"},
        {"src/A.PAS", true, "src/A.PAS", true, "src/A.PAS"},
        // An input already bearing its result's name keeps a backup too.
        {"src/A.new", false, "src/A.new", true, "src/A.new"},
        {"src/A.new", true, "src/A.new", true, "src/A.new"},
    };
    for (const auto& c : cases) {
        const RunOutput output = RunOutputFor(c.Path, c.Replace);
        EXPECT_EQ(output.Path, c.RunOutput) << c.Path << c.Replace;
        EXPECT_EQ(output.BackUpFirst, c.BackUpFirst) << c.Path << c.Replace;
        EXPECT_EQ(SaveTargetFor(c.Path, c.Replace), c.SaveTarget) << c.Path << c.Replace;
    }
}

TEST(ResultFile, BackupIsMadeOrTheFileIsReportedAsNotToBeOverwritten) {
    TempDir dir;
    EXPECT_EQ(BackUpForOverwrite(dir.File("none.pas")), BackupState::NothingThere);

    dir.Write("a.pas", "new");
    dir.Write("a.~pa", "older");
    EXPECT_EQ(BackUpForOverwrite(dir.File("a.pas")), BackupState::Moved);
    EXPECT_EQ(ReadWholeFile(dir.File("a.~pa")), "new");
    EXPECT_FALSE(FileExists(dir.File("a.pas")));

    dir.Write("b.pas", "kept");
    std::filesystem::create_directory(dir.File("b.~pa"));
    EXPECT_EQ(BackUpForOverwrite(dir.File("b.pas")), BackupState::Failed);
    EXPECT_EQ(ReadWholeFile(dir.File("b.pas")), "kept");
}

TEST(ResultFile, LinesAreWrittenWithCrLfAndAFailureNamesTheFile) {
    TempDir dir;
    TStringList lines;
    lines.Add("unit A;");
    lines.Add("");
    WriteLinesToFile(lines, dir.File("a.new"));
    EXPECT_EQ(ReadWholeFile(dir.File("a.new")), "unit A;\r\n\r\n");
    try {
        WriteLinesToFile(lines, dir.File("missing/a.new"));
        FAIL() << "written into a missing folder";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot create file " + dir.File("missing/a.new"));
    }
}

TEST(SourceCheck, ALineStoredShortenedDiffersFromTheFileAtTheLatestThere) {
    struct Case {
        const char* name;
        VerificationResult check;
        std::int32_t firstShortenedLine;
        VerificationResult expected;
    };
    const Case cases[] = {
        {"nothing shortened, same", {true, 0, 0}, -1, {true, 0, 0}},
        {"nothing shortened, differs", {false, 7, 8}, -1, {false, 7, 8}},
        {"shortened, otherwise same", {true, 0, 0}, 4, {false, 5, 0}},
        {"an earlier difference", {false, 2, 3}, 4, {false, 2, 3}},
        {"a later difference", {false, 9, 9}, 4, {false, 5, 0}},
        {"the first line shortened", {true, 0, 0}, 0, {false, 1, 0}},
    };
    for (const Case& c : cases) {
        const VerificationResult result = CheckAgainstSourceFile(c.check, c.firstShortenedLine);
        EXPECT_EQ(result.Same, c.expected.Same) << c.name;
        EXPECT_EQ(result.InputLine, c.expected.InputLine) << c.name;
        EXPECT_EQ(result.ResultLine, c.expected.ResultLine) << c.name;
    }
}

}  // namespace
}  // namespace zandrel
