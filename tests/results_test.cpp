// Putting a result on disk: where runs and saves write, the order of the
// replacement and what stops it, names two files would share, and the
// check against the source file.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "results/result_file.h"
#include "results/result_writer.h"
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

// The names in a folder that are not the test's own files.
std::vector<std::string> Temporaries(const TempDir& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind(".zandrel-", 0) == 0) found.push_back(entry.path().filename());
    return found;
}

TEST(ResultFile, AResultInPlaceKeepsTheOriginalAsItsOnlyBackup) {
    // An older backup; or the one a killed run made, the file's own second link.
    for (const bool killedRunsBackup : {false, true}) {
        SCOPED_TRACE(killedRunsBackup ? "a second link of the file" : "an older backup");
        TempDir dir;
        const std::string source = dir.Write("a.pas", "original");
        if (killedRunsBackup) std::filesystem::create_hard_link(source, dir.File("a.~pa"));
        else dir.Write("a.~pa", "older");
        PendingResultFile result("result", ResultPlacement{source, true, IdentityOf(source)});
        EXPECT_EQ(TempDir::Read(source), "original") << "nothing is in place before Commit";
        EXPECT_EQ(result.Commit(), Placed::Written);
        EXPECT_EQ(TempDir::Read(source), "result");
        EXPECT_EQ(TempDir::Read(dir.File("a.~pa")), "original");
        EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
    }
}

TEST(ResultFile, WhatStopsAReplacementLeavesTheFileAndItsBackupAsTheyWere) {
    struct Case {
        const char* Name;
        void (*Prepare)(const TempDir& dir, const std::string& source);
        const char* Reason;  // "@" stands for the source's path
    };
    const Case cases[] = {
        {"backup name taken by a folder",
         [](const TempDir& dir, const std::string&) { std::filesystem::create_directory(dir.File("a.~pa")); },
         "Cannot make a backup of @"},
        {"source changed since it was read",
         [](const TempDir&, const std::string& source) { std::ofstream(source, std::ios::app) << " edited"; },
         "changed while it was formatted; not written"},
        {"source gone", [](const TempDir&, const std::string& source) { std::filesystem::remove(source); },
         "no longer there; not formatted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string source = dir.Write("a.pas", "original");
        PendingResultFile result("result", ResultPlacement{source, true, IdentityOf(source)});
        c.Prepare(dir, source);
        const std::string before = std::filesystem::exists(source) ? TempDir::Read(source) : "";
        try {
            result.Commit();
            ADD_FAILURE() << "committed";
        } catch (const EResultRefused& refusal) {
            std::string reason = c.Reason;
            if (const std::size_t at = reason.find('@'); at != std::string::npos) reason.replace(at, 1, source);
            EXPECT_EQ(refusal.Path(), source);
            EXPECT_EQ(refusal.Reason(), reason);
        }
        if (!before.empty()) {
            EXPECT_EQ(TempDir::Read(source), before);
        }
        EXPECT_FALSE(std::filesystem::is_regular_file(dir.File("a.~pa")));
    }
}

TEST(ResultFile, ASourceAnotherRunAlreadyFormattedCountsAsDone) {
    TempDir dir;
    const std::string source = dir.Write("a.pas", "original");
    PendingResultFile result("result", ResultPlacement{source, true, IdentityOf(source)});
    // The other run's result, under the same name.
    dir.Write("other", "result");
    std::filesystem::rename(dir.File("other"), source);
    EXPECT_EQ(result.Commit(), Placed::AlreadyThere);
    EXPECT_EQ(TempDir::Read(source), "result");
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
}

TEST(ResultFile, AFailedWriteNamesTheTargetAsAFileStreamWould) {
    TempDir dir;
    const std::string target = dir.File("missing/a.new");
    try {
        PendingResultFile result("text", ResultPlacement{target, false, std::nullopt});
        FAIL() << "written into a missing folder";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Path(), target);
        try {
            RaiseFileStreamError(error);
        } catch (const Exception& shown) {
            EXPECT_EQ(shown.Message(), "Cannot create file " + target);
        }
    }
}

TEST(ResultWriter, AResultAlreadyOnDiskIsNotWrittenAgainAndNamesAreNotShared) {
    TempDir dir;
    const std::string first = dir.Write("foo.pas", "x");
    const std::string later = dir.Write("foo.inc", "y");
    dir.Write("foo.new", "result");
    ResultWriter writer;
    writer.AddSource(first);
    writer.AddSource(later);
    EXPECT_FALSE(writer.Stage(first, "result", ResultPlacement{dir.File("foo.new"), false, std::nullopt}));
    try {
        writer.Stage(later, "other", ResultPlacement{dir.File("./foo.new"), false, std::nullopt});
        FAIL() << "a name of another file was taken";
    } catch (const EResultRefused& refusal) {
        EXPECT_EQ(refusal.Message(), later + ": its result name " + dir.File("./foo.new") +
                                         " is also the result of " + first + "; not written");
    }
    EXPECT_EQ(TempDir::Read(dir.File("foo.new")), "result");
}

TEST(ResultWriter, ANewResultIsOpenToNoMoreUsersThanItsSource) {
    TempDir dir;
    const std::string source = dir.Write("a.pas", "x");
    ASSERT_EQ(::chmod(source.c_str(), 0600), 0);
    ResultWriter writer;
    writer.AddSource(source);
    writer.Stage(source, "result", ResultPlacement{dir.File("a.new"), false, std::nullopt})->Commit();
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("a.new").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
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
