#include "textview/big_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/exceptions.h"

namespace zandrel {
namespace {

// The list never looks into its entries, so plain numbers stand in for them.
void* EntryOf(std::uintptr_t n) {
    return reinterpret_cast<void*>(n);
}

std::vector<std::uintptr_t> Contents(const TBigList& list) {
    std::vector<std::uintptr_t> values;
    for (std::int32_t i = 0; i < list.Count(); ++i) values.push_back(reinterpret_cast<std::uintptr_t>(list.Get(i)));
    return values;
}

void Fill(TBigList& list, std::uintptr_t from, std::uintptr_t to) {
    for (std::uintptr_t n = from; n <= to; ++n) list.Add(EntryOf(n));
}

std::vector<std::uintptr_t> Range(std::uintptr_t from, std::uintptr_t to) {
    std::vector<std::uintptr_t> values;
    for (std::uintptr_t n = from; n <= to; ++n) values.push_back(n);
    return values;
}

void ExpectOutOfBounds(TBigList& list, std::int32_t index) {
    const auto before = Contents(list);
    const std::int32_t capacity = list.Capacity();
    try {
        list.Get(index);
        FAIL() << "Get(" << index << ") did not raise";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), "TBigList Index out of bounds");
    }
    EXPECT_THROW(list.Delete(index), ERangeError);
    EXPECT_EQ(Contents(list), before);
    EXPECT_EQ(list.Capacity(), capacity);
}

TEST(BigList, EntriesAreNumberedThroughAllBlocksInOrder) {
    TBigList list(3);
    EXPECT_EQ(list.Count(), 0);
    for (std::uintptr_t n = 1; n <= 11; ++n) EXPECT_EQ(list.Add(EntryOf(n)), static_cast<std::int32_t>(n - 1));
    EXPECT_EQ(list.Count(), 11);
    EXPECT_EQ(Contents(list), Range(1, 11));
    EXPECT_GE(list.Capacity(), 11);
    EXPECT_LE(list.Capacity(), 12);
}

TEST(BigList, IndexOutsideTheEntriesIsRefusedAndChangesNothing) {
    TBigList empty;
    ExpectOutOfBounds(empty, 0);

    TBigList list(4);
    Fill(list, 1, 6);
    for (const std::int32_t index : {-1, 6, 7, 1000000}) ExpectOutOfBounds(list, index);
}

TEST(BigList, AddFailsWhenAllFourBlocksAreFullAndLeavesTheListAsItWas) {
    TBigList list(3);
    Fill(list, 1, 12);
    const std::int32_t capacity = list.Capacity();
    try {
        list.Add(EntryOf(13));
        FAIL() << "Add into four full blocks did not raise";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "Out of Memory at line 12");
    }
    EXPECT_EQ(Contents(list), Range(1, 12));
    EXPECT_EQ(list.Capacity(), capacity);
}

TEST(BigList, DeleteClosesTheGapWithinItsBlockOnly) {
    TBigList list(3);
    Fill(list, 1, 9);  // blocks: 1 2 3 | 4 5 6 | 7 8 9
    list.Delete(1);
    list.Delete(3);  // entry 5
    EXPECT_EQ(Contents(list), (std::vector<std::uintptr_t>{1, 3, 4, 6, 7, 8, 9}));
    // No block was merged: the freed places are not reused by Add, so only
    // the fourth block takes new entries.
    Fill(list, 10, 12);
    EXPECT_THROW(list.Add(EntryOf(13)), EOutOfResources);
    EXPECT_EQ(list.Count(), 10);
}

TEST(BigList, DeleteFirstRemovesTheSameEntriesAsDeletingIndexZeroOneByOne) {
    for (const std::int32_t count : {0, 2, 4, 6, 15, 16, 40}) {
        TBigList byOne(4);
        TBigList atOnce(4);
        Fill(byOne, 1, 16);
        Fill(atOnce, 1, 16);
        for (std::int32_t i = 0; i < count && byOne.Count() > 0; ++i) byOne.Delete(0);
        atOnce.DeleteFirst(count);
        EXPECT_EQ(Contents(atOnce), Contents(byOne)) << count;
        byOne.Pack();
        atOnce.Pack();
        EXPECT_EQ(atOnce.Capacity(), byOne.Capacity()) << count;
    }
}

TEST(BigList, PackMovesEntriesForwardInOrder) {
    TBigList list(4);
    Fill(list, 1, 16);                           // 1-4 | 5-8 | 9-12 | 13-16
    for (int i = 0; i < 6; ++i) list.Delete(0);  // block 0 emptied, block 1 keeps 7 8
    list.Delete(3);                              // entry 10
    const std::vector<std::uintptr_t> kept{7, 8, 9, 11, 12, 13, 14, 15, 16};
    list.Pack();
    EXPECT_EQ(Contents(list), kept);
    // Each block moved up by one, so the last slot is free again.
    Fill(list, 17, 20);
    EXPECT_THROW(list.Add(EntryOf(21)), EOutOfResources);
    auto all = kept;
    for (std::uintptr_t n = 17; n <= 20; ++n) all.push_back(n);
    EXPECT_EQ(Contents(list), all);
}

TEST(BigList, PackReleasesEmptiedBlocks) {
    TBigList list(4);
    Fill(list, 1, 16);
    for (int i = 0; i < 12; ++i) list.Delete(list.Count() - 1);
    list.Pack();
    EXPECT_EQ(Contents(list), Range(1, 4));
    EXPECT_EQ(list.Capacity(), 4);
    Fill(list, 5, 16);
    EXPECT_EQ(Contents(list), Range(1, 16));
    EXPECT_THROW(list.Add(EntryOf(17)), EOutOfResources);
}

TEST(BigList, PackDropsNullEntriesFromTheFirstBlock) {
    TBigList list;
    list.Add(EntryOf(1));
    list.Add(nullptr);
    list.Add(EntryOf(2));
    list.Pack();
    EXPECT_EQ(Contents(list), (std::vector<std::uintptr_t>{1, 2}));
}

TEST(BigList, ClearEmptiesTheListAndFreesAllBlocks) {
    TBigList list(2);
    Fill(list, 1, 7);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    ExpectOutOfBounds(list, 0);
    Fill(list, 1, 8);
    EXPECT_EQ(Contents(list), Range(1, 8));
    EXPECT_THROW(list.Add(EntryOf(9)), EOutOfResources);
}

}  // namespace
}  // namespace zandrel
