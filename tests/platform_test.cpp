#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/line_buffer.h"
#include "platform/string_list.h"
#include "support/temp_dir.h"

namespace zandrel {
namespace {

using Lines = std::vector<std::string>;

TEST(StringList, KeepsEntriesInOrderWithTheirBytes) {
    TStringList list;
    list.Add("first");
    list.Add("");
    list.AddIndented(3, "x := 1;");
    list.AddIndented(0, std::string("a\0b", 3));
    list.Add(std::string(100000, 'z'));  // the text grows under entries already in
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list[0], "first");
    EXPECT_EQ(list[1], "");
    EXPECT_EQ(list[2], "   x := 1;");
    EXPECT_EQ(list[3], std::string_view("a\0b", 3));
    EXPECT_EQ(list.back().size(), 100000u);
    EXPECT_EQ(list.Items(), (Lines{"first", "", "   x := 1;", std::string("a\0b", 3), std::string(100000, 'z')}));
    EXPECT_THROW(list[5], ERangeError);
    EXPECT_THROW(list[-1], ERangeError);
}

TEST(StringList, RefilledAfterClearHoldsOnlyTheNewEntries) {
    TStringList list;
    for (int i = 0; i < 1000; ++i) list.Add("line " + std::to_string(i));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.begin(), list.end());
    list.Add("b");
    list.Add("cc");
    EXPECT_EQ(list.Items(), (Lines{"b", "cc"}));

    TStringList same;
    same.Add("b");
    same.Add("cc");
    EXPECT_EQ(list, same);
    TStringList split;  // the same bytes, otherwise divided
    split.Add("bc");
    split.Add("c");
    EXPECT_FALSE(list == split);
}

TEST(StringList, AddsCopiesOfItsOwnEntriesWhileItGrows) {
    TStringList list;
    list.Add(std::string(100, 'a'));
    for (int i = 0; i < 12; ++i) list.Add(list[i]);           // the storage grows under the entry being added
    for (int i = 0; i < 12; ++i) list.AddIndented(2, list[0]);  // and under the blanks before it
    ASSERT_EQ(list.Count(), 25);
    EXPECT_EQ(list[12], std::string(100, 'a'));
    EXPECT_EQ(list[24], "  " + std::string(100, 'a'));
}

TEST(StringList, OverwritesBytesInPlaceOnlyWithinAnEntry) {
    struct Case {
        const char* What;
        std::int32_t Index;
        std::size_t Column;
        std::string Text;
        bool Written;
        Lines Expected;
    };
    const std::vector<Case> cases = {
        {"a word inside a line", 1, 5, "SysUtils", true, {"unit a;", "uses SysUtils;", "end."}},
        {"the last bytes of a line", 2, 1, "ND.", true, {"unit a;", "uses sysutils;", "eND."}},
        {"nothing written", 0, 7, "", true, {"unit a;", "uses sysutils;", "end."}},
        {"one byte past the line", 2, 2, "ND.", false, {"unit a;", "uses sysutils;", "end."}},
        {"a place past the line", 0, 9, "", false, {"unit a;", "uses sysutils;", "end."}},
        {"a line past the last", 3, 0, "x", false, {"unit a;", "uses sysutils;", "end."}},
        {"a line before the first", -1, 0, "x", false, {"unit a;", "uses sysutils;", "end."}},
    };
    for (const Case& c : cases) {
        TStringList list;
        for (const char* line : {"unit a;", "uses sysutils;", "end."}) list.Add(line);
        EXPECT_EQ(list.Overwrite(c.Index, c.Column, c.Text), c.Written) << c.What;
        EXPECT_EQ(list.Items(), c.Expected) << c.What;
    }

    TStringList list;
    list.Add("abcdef");
    EXPECT_TRUE(list.Overwrite(0, 2, list[0].substr(0, 4)));  // from its own bytes
    EXPECT_EQ(list[0], "ababcd");
}

// A list echoing another stores nothing while its entries are the other's,
// and holds the same entries as a list that never echoed once they differ.
TEST(StringList, EchoStoresOnlyFromTheFirstEntryThatDiffers) {
    // Each entry as Add takes it, or as AddIndented does after the blanks.
    struct Entry {
        std::size_t Blanks;
        const char* Text;
    };
    struct Case {
        const char* What;
        std::vector<Entry> Added;
        bool Whole;  // every entry of the echoed list, no more
    };
    const std::vector<Case> cases = {
        {"the same entries", {{0, "begin"}, {2, "x := 1;"}, {0, ""}, {0, "end."}}, true},
        {"the blanks in the text", {{0, "begin"}, {0, "  x := 1;"}, {0, ""}, {0, "end."}}, true},
        {"some blanks in the text", {{0, "begin"}, {1, " x := 1;"}, {0, ""}, {0, "end."}}, true},
        {"blanks for an entry's text", {{0, "begin"}, {2, "x := 1;"}, {0, ""}, {4, ""}}, false},
        {"only the first entries", {{0, "begin"}, {2, "x := 1;"}}, false},
        {"one entry more", {{0, "begin"}, {2, "x := 1;"}, {0, ""}, {0, "end."}, {0, "end."}}, false},
        {"another indentation", {{0, "begin"}, {3, "x := 1;"}, {0, ""}, {0, "end."}}, false},
        {"text where the blanks were", {{0, "begin"}, {2, " := 1;"}, {0, ""}, {0, "end."}}, false},
        {"a differing first entry", {{0, "Begin"}, {2, "x := 1;"}}, false},
    };
    for (const Case& c : cases) {
        auto echoed = std::make_unique<TStringList>();
        for (const char* line : {"begin", "  x := 1;", "", "end."}) echoed->Add(line);
        TStringList list, plain;
        list.Add("left over");
        list.Echo(*echoed);
        list.Clear();  // as a run clears the list it fills
        for (const Entry& entry : c.Added) {
            list.AddIndented(entry.Blanks, entry.Text);
            plain.AddIndented(entry.Blanks, entry.Text);
        }
        EXPECT_EQ(list.EchoesWhole(), c.Whole) << c.What;
        EXPECT_EQ(list.Items(), plain.Items()) << c.What;
        EXPECT_EQ(list == *echoed, plain == *echoed) << c.What;
        if (c.Whole) {
            EXPECT_EQ(list.TextBytes(), 0u) << c.What;
        }
        list.EndEcho();
        echoed.reset();  // what the list holds is now its own
        EXPECT_EQ(list.Items(), plain.Items()) << c.What;
        EXPECT_EQ(list, plain) << c.What;
    }

    TStringList echoed, list;
    echoed.Add("a");
    list.Echo(echoed);
    list.Add("a");
    list.Drop();
    EXPECT_EQ(list.Count(), 0);
    list.Add("a");
    EXPECT_EQ(list.TextBytes(), 1u);  // stored: the echo ended
    list.Echo(list);                  // a list does not echo itself
    list.Add("b");
    EXPECT_EQ(list.Items(), (Lines{"b"}));
}

TEST(StringList, TextRoundTripsThroughEveryLineEnd) {
    TStringList list;
    list.SetText("one\r\ntwo\nthree\rfour\r\n\r\nsix");
    EXPECT_EQ(list.Items(), (Lines{"one", "two", "three", "four", "", "six"}));
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n\r\nsix\r\n");
    list.SetText("");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
}

// Pieces of every size, and the buffer's own text while it grows: each
// lands with exactly its bytes, nothing after it.
TEST(LineBuffer, AppendsPiecesOfEverySizeExactly) {
    const std::string_view source = "abcdefghijklmnopqrstuvwxyz0123456789";
    LineBuffer line;
    std::string expected;
    for (std::size_t count = 0; count <= 36; ++count) {
        line.append(source.substr(36 - count));
        expected += source.substr(36 - count);
        line.append(std::size_t{count % 5}, ' ');
        expected += std::string(count % 5, ' ');
    }
    for (std::size_t count = 0; count <= 300; count += 37) {
        line.append(line.View().substr(2, count));  // its own text, while it grows
        expected += expected.substr(2, count);
    }
    EXPECT_EQ(line.View(), expected);

    LineBuffer empty;  // no storage yet
    line.append(empty.View());
    empty.append(empty.View());
    EXPECT_EQ(line.View(), expected);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace zandrel

TEST(AtomicWrite, APipeAtTheTargetIsNotReplaced) {
    // A device such as /dev/null stands where a pipe does; a pipe can be made anywhere.
    zandrel::testing::TempDir dir;
    const std::string pipe = dir.File("words.lst");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    try {
        zandrel::WriteFileAtomically(pipe, "Create\r\n");
        FAIL() << "the pipe was replaced";
    } catch (const zandrel::EInOutError& error) {
        EXPECT_EQ(error.Path(), pipe);
    }
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "a temporary file stayed";
}
