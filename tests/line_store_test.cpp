#include "textview/line_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "textview/blanks.h"
#include "textview/text_encoding.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const TBigTextStore& store) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < store.Count(); ++i) lines.push_back(store.GetLine(i));
    return lines;
}

// Lines "0", "1", ... up to count - 1.
void FillNumbered(TBigTextStore& store, int count) {
    for (int i = 0; i < count; ++i) store.AddLine(std::to_string(i), false);
}

class RecordingView : public LineStoreView {
public:
    void StoreCleared() override { events.push_back("cleared"); }
    void StoreLoaded() override { events.push_back("loaded"); }
    void LineAppended() override { events.push_back("appended"); }
    void SetBusy(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    std::vector<std::string> events;
};

class LineStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("zandrel-linestore-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& content) {
        const std::string path = (dir_ / "input.pas").string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::vector<std::string> Load(const std::string& content) {
        store_.LoadFromFile(Write(content));
        return Lines(store_);
    }

    fs::path dir_;
    TBigTextStore store_;
};

// ---- Adding lines -------------------------------------------------------

TEST(LineStore, StartsEmptyWithItsDefaults) {
    TBigTextStore store;
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.MaxLines(), 0);
    EXPECT_EQ(store.PurgeLines(), 200);
    EXPECT_EQ(store.ForeColor(), clBlack);
    EXPECT_EQ(store.BackColor(), clWhite);
}

TEST(LineStore, LinesKeepTheirColoursAndPlainLayout) {
    TBigTextStore store;
    store.AddColorLine("red on blue", 0x0000FF, 0xFF0000, false);
    store.SetForeColor(0x123456);
    store.SetBackColor(0x654321);
    store.AddLine("", false);
    // Changing the colours afterwards leaves the lines held as they are.
    store.SetForeColor(clBlack);

    ASSERT_EQ(Lines(store), (std::vector<std::string>{"red on blue", ""}));
    const TTextAttributes* first = store.GetAttributes(0);
    const TTextAttributes* second = store.GetAttributes(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->ForeColor, 0x0000FFu);
    EXPECT_EQ(first->BackColor, 0xFF0000u);
    EXPECT_EQ(second->ForeColor, 0x123456u);
    EXPECT_EQ(second->BackColor, 0x654321u);
    for (const TTextAttributes* record : {first, second}) {
        EXPECT_EQ(record->Alignment, TAlignment::Left);
        EXPECT_EQ(record->Style, 0);
    }
    EXPECT_EQ(store.GetAttributes(2), nullptr);
}

TEST(LineStore, LinesAreStoredWhole) {
    if constexpr (profile::kIs16Bit) GTEST_SKIP() << "the 16-bit build keeps 255-character strings";
    TBigTextStore store;
    const std::string longLine(300, 'x');
    const std::string withNul("ninechars\0after the nul", 23);
    store.AddLine(longLine, false);
    store.AddLine(withNul, false);
    EXPECT_EQ(store.GetLine(0), longLine);
    EXPECT_EQ(store.GetLine(1), withNul);
    EXPECT_EQ(store.FirstShortenedLine(), -1);
}

TEST(LineStore, ReadingPastTheEndGivesEmptyLines) {
    TBigTextStore store;
    EXPECT_EQ(store.GetLine(0), "");
    FillNumbered(store, 3);
    EXPECT_EQ(store.GetLine(2), "2");
    EXPECT_EQ(store.GetLine(3), "");
    EXPECT_EQ(store.GetLine(1000), "");
    EXPECT_EQ(store.Count(), 3);
}

TEST(LineStore, ViewedLinesReadAsCopiedOnes) {
    TBigTextStore store;
    FillNumbered(store, 3);
    std::string scratch;
    EXPECT_EQ(store.ViewLine(1, scratch), "1");
    EXPECT_EQ(store.ViewLine(3, scratch), "");
    EXPECT_EQ(store.ViewLine(-1, scratch), "");
    const VectorLineSource lines({"a", "b"});
    EXPECT_EQ(lines.ViewLine(1, scratch), "b");
    EXPECT_EQ(lines.ViewLine(2, scratch), "");
}

TEST(LineStore, ClearRemovesAllLines) {
    TBigTextStore store;
    FillNumbered(store, 5);
    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.GetLine(0), "");
    store.AddLine("again", false);
    EXPECT_EQ(Lines(store), std::vector<std::string>{"again"});
}

// ---- Line limit ---------------------------------------------------------

struct LimitCase {
    std::uint16_t maxLines;
    std::uint16_t purgeLines;
    int linesHeld;
    int countAfterAdd;
    std::string firstAfterAdd;
};

class LineLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LineLimit, AddingAtTheLimitDiscardsTheOldestLines) {
    const LimitCase& c = GetParam();
    TBigTextStore store;
    store.SetMaxLines(c.maxLines);
    store.SetPurgeLines(c.purgeLines);
    FillNumbered(store, c.linesHeld);
    ASSERT_EQ(store.Count(), c.linesHeld);

    store.AddLine("new", false);
    EXPECT_EQ(store.Count(), c.countAfterAdd);
    EXPECT_EQ(store.GetLine(0), c.firstAfterAdd);
    EXPECT_EQ(store.GetLine(store.Count() - 1), "new");
    EXPECT_NE(store.GetAttributes(store.Count() - 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineLimit,
                         ::testing::Values(
                             // 32,000 lines: lines 0 to 199 go.
                             LimitCase{32000, 200, 32000, 31801, "200"},
                             // Any limit above 32,001 first acts at 32,001 lines.
                             LimitCase{40000, 200, 32001, 31802, "200"},
                             LimitCase{65535, 10, 32001, 31992, "10"},
                             // A batch larger than the store discards it all.
                             LimitCase{100, 200, 100, 1, "new"},
                             LimitCase{5, 2, 5, 4, "2"}));

TEST(LineStore, BelowTheLimitNothingIsDiscarded) {
    TBigTextStore store;
    store.SetMaxLines(10);
    FillNumbered(store, 10);
    EXPECT_EQ(store.Count(), 10);
    EXPECT_EQ(store.GetLine(0), "0");
}

TEST(LineStore, LimitWithoutPurgingRefusesTheLine) {
    TBigTextStore store;
    store.SetMaxLines(32000);
    store.SetPurgeLines(0);
    FillNumbered(store, 32000);
    try {
        store.AddLine("refused", false);
        FAIL() << "the line was taken";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), "Maximum line count at line 32000");
    }
    EXPECT_EQ(store.Count(), 32000);
    EXPECT_EQ(store.GetLine(0), "0");
    EXPECT_EQ(store.GetLine(31999), "31999");
}

// A block bound of 5 gives room for 20 lines.
TEST(LineStore, FullStorageWithoutPurgingReportsOutOfMemory) {
    TBigTextStore store(5);
    store.SetPurgeLines(0);
    FillNumbered(store, 20);
    try {
        store.AddLine("refused", false);
        FAIL() << "the line was taken";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "Out of Memory at line 20");
    }
    EXPECT_EQ(store.Count(), 20);
    EXPECT_EQ(store.GetLine(19), "19");
}

TEST(LineStore, FullStorageDiscardsTheOldestLinesAndRetries) {
    struct Case {
        std::uint16_t purgeLines;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {3, {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "new"}},
        {200, {"new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purgeLines);
        TBigTextStore store(5);
        store.SetPurgeLines(c.purgeLines);
        FillNumbered(store, 20);
        store.AddLine("new", false);
        EXPECT_EQ(Lines(store), c.expected);
        EXPECT_EQ(store.GetAttributes(store.Count()), nullptr);
        EXPECT_NE(store.GetAttributes(store.Count() - 1), nullptr);
    }
}

TEST(LineStore, CountsTheLinesItDiscardedUntilItIsCleared) {
    struct Case {
        const char* name;
        std::int32_t blockBound;
        std::uint16_t maxLines;
        std::uint16_t purgeLines;
        int linesAdded;
        std::int32_t discarded;
    };
    const Case cases[] = {
        {"room left", 5, 0, 200, 20, 0},
        {"full storage, batches of 3", 5, 0, 3, 21, 3},
        {"full storage, a batch larger than the store", 5, 0, 200, 21, 20},
        {"line limit reached twice", profile::kBlockBound, 10, 4, 15, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBigTextStore store(c.blockBound);
        store.SetMaxLines(c.maxLines);
        store.SetPurgeLines(c.purgeLines);
        FillNumbered(store, c.linesAdded);
        EXPECT_EQ(store.DiscardedLines(), c.discarded);
        store.Clear();
        EXPECT_EQ(store.DiscardedLines(), 0);
    }
}

TEST(LineStore, RefusingALineDiscardsNothing) {
    TBigTextStore store(5);
    store.SetPurgeLines(0);
    FillNumbered(store, 20);
    EXPECT_THROW(store.AddLine("refused", false), EOutOfResources);
    EXPECT_EQ(store.DiscardedLines(), 0);
}

// ---- View hand-over -----------------------------------------------------

TEST(LineStore, TellsItsViewWhenLinesChange) {
    TBigTextStore store;
    RecordingView view;
    store.SetView(&view);
    store.AddLine("quiet", false);
    EXPECT_TRUE(view.events.empty());
    store.AddLine("shown", true);
    store.Clear();
    EXPECT_EQ(view.events, (std::vector<std::string>{"appended", "cleared"}));

    store.SetView(nullptr);
    store.AddLine("unobserved", true);
    store.Clear();
    EXPECT_EQ(view.events.size(), 2u);
}

TEST_F(LineStoreFile, LoadingTellsTheViewOnceAndShowsBusyMeanwhile) {
    RecordingView view;
    store_.SetView(&view);
    Load("a\r\nb\r\nc\r\n");
    EXPECT_EQ(view.events, (std::vector<std::string>{"cleared", "busy", "idle", "loaded"}));
}

TEST_F(LineStoreFile, FailedLoadStillEndsTheBusyState) {
    RecordingView view;
    store_.SetView(&view);
    EXPECT_THROW(store_.LoadFromFile((dir_ / "missing.pas").string()), EInOutError);
    EXPECT_EQ(view.events, (std::vector<std::string>{"cleared", "busy", "idle", "loaded"}));
}

TEST_F(LineStoreFile, APipeIsRefusedRatherThanWaitedOn) {
    // Nothing writes to it: opening it to read would wait for ever.
    const std::string pipe = (dir_ / "source.pas").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        store_.LoadFromFile(pipe);
        FAIL() << "a pipe was read";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Is a pipe");
        EXPECT_EQ(e.Path(), pipe);
    }
}

// ---- Loading files ------------------------------------------------------

struct FileCase {
    const char* name;
    std::string content;
    std::vector<std::string> lines;
};

class FileLines : public LineStoreFile, public ::testing::WithParamInterface<FileCase> {};

// Whether the 16-bit store holds these lines as they are.
bool FitIn255CharacterStrings(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.size() <= 255 && line.find('\0') == std::string::npos; });
}

TEST_P(FileLines, LoadsAsLines) {
    if (profile::kIs16Bit && !FitIn255CharacterStrings(GetParam().lines)) {
        GTEST_SKIP() << "the 16-bit build keeps 255-character strings";
    }
    EXPECT_EQ(Load(GetParam().content), GetParam().lines);
}

using L = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Cases, FileLines,
    ::testing::Values(FileCase{"EmptyFile", "", L{}},
                      FileCase{"UnterminatedLastLine", "only line", L{"only line"}},
                      FileCase{"CrLfAtEndAddsNoLine", "a\r\nb\r\n", L{"a", "b"}},
                      FileCase{"TwoCrLfsAtEndGiveOneEmptyLine", "a\r\n\r\n", L{"a", ""}},
                      FileCase{"OnlyALineEnd", "\r\n", L{""}},
                      FileCase{"LfOnly", "one\ntwo\nthree\n", L{"one", "two", "three"}},
                      FileCase{"CrOnly", "one\rtwo\r", L{"one", "two"}},
                      FileCase{"MixedLineEnds", "a\r\nb\nc\rd", L{"a", "b", "c", "d"}},
                      FileCase{"LfCrIsTwoLineEnds", "a\n\rb", L{"a", "", "b"}},
                      FileCase{"CtrlZMidLineEndsTheFile", "ab\x1A" "cd\r\nef\r\n", L{"ab"}},
                      FileCase{"CtrlZAfterLineEnd", "ab\r\n\x1A\r\nlost", L{"ab"}},
                      FileCase{"TabsAreKept", "\tbegin\r\n\t\tx :=\t1;\r\n", L{"\tbegin", "\t\tx :=\t1;"}},
                      FileCase{"LongLineKeptWhole", std::string(300, 'y') + "\r\nz", L{std::string(300, 'y'), "z"}},
                      FileCase{"NulKeptInLine", std::string("ab\0cd\r\n", 7), L{std::string("ab\0cd", 5)}},
                      FileCase{"HighBytesUnchanged", "\xE4\xF6\xFC\xFF\r\n", L{"\xE4\xF6\xFC\xFF"}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(LineStoreFile, LoadedLinesGetTheWindowColoursAndReplaceOldLines) {
    store_.SetForeColor(0x111111);
    store_.SetBackColor(0x222222);
    store_.AddLine("old", false);
    ASSERT_EQ(Load("new 1\r\nnew 2"), (L{"new 1", "new 2"}));
    for (std::int32_t i = 0; i < store_.Count(); ++i) {
        EXPECT_EQ(store_.GetAttributes(i)->ForeColor, clWindowText);
        EXPECT_EQ(store_.GetAttributes(i)->BackColor, clWindow);
    }
}

TEST_F(LineStoreFile, LoadingObeysTheLineLimit) {
    store_.SetMaxLines(10);
    store_.SetPurgeLines(4);
    std::string content;
    for (int i = 0; i < 12; ++i) content += std::to_string(i) + "\r\n";
    EXPECT_EQ(Load(content), (L{"4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(store_.DiscardedLines(), 4);
    // A new load starts the count again.
    Load("a\r\nb\r\n");
    EXPECT_EQ(store_.DiscardedLines(), 0);
}

TEST_F(LineStoreFile, MissingFileRaisesFileNotFoundWithItsPath) {
    store_.AddLine("old", false);
    const std::string path = (dir_ / "missing.pas").string();
    try {
        store_.LoadFromFile(path);
        FAIL() << "no error for a missing file";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "File not found");
        EXPECT_EQ(e.Path(), path);
    }
    EXPECT_EQ(store_.Count(), 0);
}

// Wide text is refused whole rather than read as bytes; single-byte text
// of every kind, binary bytes with NULs among them, is read.
TEST(TextEncoding, WideTextIsToldByItsMarkOrByNulsBetweenLetters) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string_view> cases[] = {
        {"\xFF\xFEu\0n\0"s, "UTF-16"},
        {"\xFE\xFF\0u\0n"s, "UTF-16"},
        {"u\0n\0i\0t\0 \0A\0;\0\r\0\n\0"s, "UTF-16"},
        {"\0u\0n\0i\0t"s, "UTF-16"},
        {"\xFF\xFE\0\0u\0\0\0"s, "UTF-32"},
        {"\0\0\xFE\xFF\0\0\0u"s, "UTF-32"},
        {"u\0\0\0n\0\0\0"s, "UTF-32"},
        {"unit A;\r\n"s, ""},
        {"\xEF\xBB\xBFunit A;"s, ""},
        {"ab\0cd\0e\0\0"s, ""},
        {"\0\0\0\0"s, ""},
        {"a\0"s, ""},
        {"1\0002\0003\0"s, ""},
        {""s, ""},
    };
    for (const auto& [text, encoding] : cases) EXPECT_EQ(WideEncodingOf(text), encoding) << text.size() << " bytes";
}

TEST_F(LineStoreFile, WideTextRaisesItsMessageWithThePathAndLoadsNothing) {
    const std::string path = (dir_ / "wide.pas").string();
    std::ofstream(path, std::ios::binary) << std::string("\xFF\xFEu\0n\0i\0t\0", 10);
    try {
        store_.LoadFromFile(path);
        FAIL() << "wide text loaded";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "UTF-16 text is not supported; it was not formatted");
        EXPECT_EQ(e.Path(), path);
    }
    EXPECT_EQ(store_.Count(), 0);
}

// ---- Tab display --------------------------------------------------------

TEST(ExpandTabs, TheCharacterAfterATabLandsOnTheNextMultipleOfEight) {
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"no tabs", "no tabs"},
        {"\tx", std::string(7, ' ') + "x"},
        {"ab\tc", "ab" + std::string(5, ' ') + "c"},
        {"1234567\tx", "1234567" + std::string(8, ' ') + "x"},
        {"\t\tx", std::string(15, ' ') + "x"},
        {"a\t", "a" + std::string(6, ' ')},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandTabs(c.line), c.shown) << c.line;
}

// ---- Blanks -------------------------------------------------------------

TEST(Blanks, OnlyTabLineFeedCarriageReturnAndSpaceAreBlank) {
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = byte == 9 || byte == 10 || byte == 13 || byte == 32;
        EXPECT_EQ(IsBlank(static_cast<char>(byte)), expected) << byte;
    }
}

TEST(Blanks, TrimBlanksRemovesBlanksAtBothEndsOnly) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"", ""},
        {" \t \t", ""},
        {"\r\n", ""},
        {"  begin  ", "begin"},
        {"\tx := 1;\r\n", "x := 1;"},
        {" a \t b ", "a \t b"},
        {"\fpage", "\fpage"},
        {"tab\v", "tab\v"},
        {" \f ", "\f"},
        {std::string("\0x\0", 3), std::string("\0x\0", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace zandrel
