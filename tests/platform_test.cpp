#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/string_list.h"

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

TEST(StringList, TextRoundTripsThroughEveryLineEnd) {
    TStringList list;
    list.SetText("one\r\ntwo\nthree\rfour\r\n\r\nsix");
    EXPECT_EQ(list.Items(), (Lines{"one", "two", "three", "four", "", "six"}));
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n\r\nsix\r\n");
    list.SetText("");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
}

}  // namespace
}  // namespace zandrel
