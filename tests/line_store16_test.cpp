// The line store of the 16-bit build: blocks of 16,368 entries (65,472 lines
// in four), 255-character lines and file names of at most 79 characters.
#include "textview/line_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/build_profile.h"
#include "platform/exceptions.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// The block, line and name limits counted on below are those of one build profile, so a build with
// another profile stops here instead of failing case by case.
static_assert(profile::kIs16Bit, "these cases hold for the 16-bit build only");

constexpr int kLinesInFourBlocks = 4 * 16368;

void FillNumbered(TBigTextStore& store, int count) {
    for (int i = 0; i < count; ++i) store.AddLine(std::to_string(i), false);
}

class Store16File : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a new fixture object, so the counter is static to give each its own
        // folder; the process id keeps test processes that run side by side apart.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() / ("zl16-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = (dir_ / name).string();
        // The unnamed stream is closed at the end of this statement, so the content is in the file
        // before the path is returned. Binary mode keeps CR, LF and NUL bytes as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    fs::path dir_;
    TBigTextStore store_;
};

TEST(LineStore16, LineAfterTheFourthFullBlockIsOutOfMemoryWithoutPurging) {
    TBigTextStore store;
    store.SetPurgeLines(0);
    FillNumbered(store, kLinesInFourBlocks);
    ASSERT_EQ(store.Count(), 65472);
    try {
        store.AddLine("65472", false);
        FAIL() << "the 65,473rd line was taken";
    } catch (const EOutOfResources& e) {
        // The number in the message is the zero-based index the refused line would have had, which
        // equals Count(): 65472 for the 65,473rd line.
        EXPECT_EQ(e.Message(), "Out of Memory at line 65472");
    }
    EXPECT_EQ(store.Count(), 65472);
    EXPECT_EQ(store.GetLine(65471), "65471");
    EXPECT_EQ(store.DiscardedLines(), 0);
}

TEST(LineStore16, FullStoreWithPurgingDiscardsTheOldestLinesAndCountsThem) {
    TBigTextStore store;
    // One line more than fits. The last addition finds the store full, drops the default batch of
    // 200 and is then taken: 65472 - 200 + 1 = 65273 lines, the first of them "200".
    FillNumbered(store, kLinesInFourBlocks + 1);
    EXPECT_EQ(store.Count(), 65472 - 200 + 1);
    EXPECT_EQ(store.GetLine(0), "200");
    EXPECT_EQ(store.GetLine(store.Count() - 1), "65472");
    EXPECT_EQ(store.DiscardedLines(), 200);
}

// What an input window finds after loading a source too long for it: the
// last lines, and a count of those that had to go.
TEST_F(Store16File, LoadingMoreLinesThanFourBlocksHoldKeepsTheLastOnes) {
    std::string content;
    for (int i = 0; i < 70000; ++i) content += std::to_string(i) + "\r\n";
    store_.LoadFromFile(Write("LONG.PAS", content));
    // 70000 - 65472 = 4528 lines do not fit, and each purge makes room for 200. 22 purges would
    // free only 4400 places, so it takes 23, which drop 4600 lines and leave 65400.
    EXPECT_EQ(store_.DiscardedLines(), 23 * 200);
    EXPECT_EQ(store_.Count(), 70000 - 23 * 200);
    EXPECT_EQ(store_.GetLine(store_.Count() - 1), "69999");
}

TEST_F(Store16File, LinesAreCutAt255CharactersAndAtANulAndTheFirstCutIsKnown) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
        std::int32_t firstShortened;
    };
    const std::string full(255, 'a');
    // The last number is the zero-based index of the first line that lost text, or -1 for none. A
    // cut at a NUL counts as well, hence 0 in the last case, although its second line is also cut.
    // The explicit length 7 keeps the text after the NUL in the content.
    const Case cases[] = {
        {"255 characters fit", full + "\r\nb", {full, "b"}, -1},
        {"a 256th character is dropped", "x\r\n" + full + "z\r\n", {"x", full}, 1},
        {"the excess of a long line is skipped", "x\r\ny\r\n" + full + std::string(100, 'q') + "\r\nw",
         {"x", "y", full, "w"},
         2},
        {"a NUL ends the line", std::string("ab\0cd\r\n", 7) + full + "z", {"ab", full}, 0},
    };
    // All cases load into the same store, so each also shows that a load forgets the cut found by
    // the one before: the third expects 2 after the second gave 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_.LoadFromFile(Write("CUT.PAS", c.content));
        std::vector<std::string> lines;
        for (std::int32_t i = 0; i < store_.Count(); ++i) lines.push_back(store_.GetLine(i));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(store_.FirstShortenedLine(), c.firstShortened);
    }
}

TEST(LineStore16, AddedLinesAreCutTooUntilTheStoreIsCleared) {
    TBigTextStore store;
    store.AddLine("short", false);
    store.AddLine(std::string(300, 'l'), false);
    store.AddLine(std::string(400, 'm'), false);
    EXPECT_EQ(store.GetLine(1), std::string(255, 'l'));
    EXPECT_EQ(store.FirstShortenedLine(), 1);
    store.Clear();
    EXPECT_EQ(store.FirstShortenedLine(), -1);
}

TEST_F(Store16File, FileNamesLongerThan79CharactersAreRefused) {
    const std::string folder = dir_.string() + "/";
    // The lengths below are unsigned differences, which would wrap round for a folder longer than
    // the limit. Up to 70 characters leave at least nine for the name; a folder of 30 gives names
    // of 49 and 50.
    if (folder.size() > 70) GTEST_SKIP() << "the temporary folder's name is too long for this case";
    const std::string fits = Write(std::string(79 - folder.size(), 'n'), "unit A;\r\n");
    const std::string tooLong = Write(std::string(80 - folder.size(), 'n'), "unit B;\r\n");
    ASSERT_EQ(fits.size(), 79u);
    ASSERT_EQ(tooLong.size(), 80u);

    store_.LoadFromFile(fits);
    EXPECT_EQ(store_.GetLine(0), "unit A;");
    try {
        store_.LoadFromFile(tooLong);
        FAIL() << "an 80-character name was opened";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "File name too long");
        EXPECT_EQ(e.Path(), tooLong);
    }
    // Nothing was read: the lines of the last load stay.
    EXPECT_EQ(store_.GetLine(0), "unit A;");
}

}  // namespace
}  // namespace zandrel
