// The order in which the workers of a parallel zandrel-fmt run take files:
// every file once, the long ones first, short neighbours together, the last
// ones longest first, and never too far ahead of delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cli/file_schedule.h"

namespace zandrel::testing {
namespace {

using cli::FileSchedule;

constexpr std::size_t kKilo = 1024;

// Takes every file, delivering each group right after it is read.
std::vector<FileSchedule::Group> TakeAll(FileSchedule& schedule, const std::vector<std::size_t>& sizes) {
    std::vector<FileSchedule::Group> groups;
    std::size_t delivered = 0;
    while (!schedule.AllTaken() && schedule.CanTake(delivered)) {
        const FileSchedule::Group group = schedule.Take();
        for (std::size_t i = group.First; i < group.End; ++i) {
            schedule.Read(i, sizes[i]);
            schedule.Delivered(i);
        }
        delivered += group.End - group.First;
        groups.push_back(group);
    }
    return groups;
}

std::vector<std::size_t> Taken(const std::vector<FileSchedule::Group>& groups) {
    std::vector<std::size_t> files;
    for (const FileSchedule::Group& group : groups)
        for (std::size_t i = group.First; i < group.End; ++i) files.push_back(i);
    return files;
}

TEST(FileSchedule, TakesEveryFileOnceLongOnesFirstAndTheLastOnesLongestFirst) {
    std::vector<std::size_t> sizes(400, 2 * kKilo);
    sizes[100] = 900 * kKilo;  // long for two workers
    sizes[300] = 3000 * kKilo;
    sizes[398] = 20 * kKilo;    // among the last files: taken before its neighbours
    FileSchedule schedule(sizes.size(), 2);
    schedule.SetSizes(sizes);
    const std::vector<FileSchedule::Group> groups = TakeAll(schedule, sizes);
    ASSERT_TRUE(schedule.AllTaken());

    std::vector<std::size_t> files = Taken(groups);
    std::vector<std::size_t> order = files;
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], i) << "each file once";

    EXPECT_EQ(groups[0].First, 300u);
    EXPECT_EQ(groups[1].First, 100u);
    EXPECT_GT(groups[2].End - groups[2].First, 1u) << "short neighbours together";
    EXPECT_EQ(groups[2].First, 0u);
    auto at = [&files](std::size_t file) { return std::find(files.begin(), files.end(), file) - files.begin(); };
    EXPECT_LT(at(398), at(397)) << "the last files longest first";
    EXPECT_EQ(groups.back().End - groups.back().First, 1u);
}

TEST(FileSchedule, AFileLongerThanAWorkersPartOfWhatIsLeftStartsBeforeTheFilesBeforeIt) {
    std::vector<std::size_t> sizes(4000, 8 * kKilo);
    // Short, but more than each worker's part of the files from a few before
    // it on; not yet among the last files taken longest first.
    sizes[3888] = 400 * kKilo;
    FileSchedule schedule(sizes.size(), 4);
    schedule.SetSizes(sizes);
    const std::vector<FileSchedule::Group> groups = TakeAll(schedule, sizes);
    ASSERT_TRUE(schedule.AllTaken());

    const std::vector<std::size_t> files = Taken(groups);
    auto at = [&files](std::size_t file) { return std::find(files.begin(), files.end(), file) - files.begin(); };
    EXPECT_LT(at(3888), at(3860));
    EXPECT_LT(at(3888), at(3887));
}

TEST(FileSchedule, WaitsForDeliveryOnceEnoughIsTaken) {
    const std::vector<std::size_t> sizes(20000, 16 * kKilo);
    FileSchedule schedule(sizes.size(), 1);
    schedule.SetSizes(sizes);
    std::size_t taken = 0;
    while (schedule.CanTake(0)) {
        const FileSchedule::Group group = schedule.Take();
        for (std::size_t i = group.First; i < group.End; ++i) schedule.Read(i, sizes[i]);
        taken = group.End;
    }
    EXPECT_FALSE(schedule.AllTaken());
    EXPECT_GT(taken, 128u);
    EXPECT_LT(taken, sizes.size() / 2);
    for (std::size_t i = 0; i < taken; ++i) schedule.Delivered(i);
    EXPECT_TRUE(schedule.CanTake(taken)) << "delivery makes room again";
}

// A worker formats a group's files one after another: the group counts as
// its longest file until its last one is formatted, not as all of them.
TEST(FileSchedule, AGroupCountsAsItsLongestFileUntilItsLastIsFormatted) {
    // 100 KB, 40 KB, 100 KB, ...: groups of four files.
    std::vector<std::size_t> sizes(20000, 100 * kKilo);
    for (std::size_t i = 1; i < sizes.size(); i += 2) sizes[i] = 40 * kKilo;
    FileSchedule schedule(sizes.size(), 1);
    schedule.SetSizes(sizes);
    std::vector<FileSchedule::Group> groups;
    while (schedule.CanTake(0)) groups.push_back(schedule.Take());
    ASSERT_GT(groups.size(), 2u);

    const FileSchedule::Group& group = groups[1];
    ASSERT_GT(group.End - group.First, 1u);
    for (std::size_t i = group.First; i + 1 < group.End; ++i) schedule.Read(i, 0);
    EXPECT_FALSE(schedule.CanTake(0)) << "its last file is still formatted";
    schedule.Read(group.End - 1, 0);
    EXPECT_TRUE(schedule.CanTake(0));
}

// Results held for delivery can fill the budget while the file before them
// is still to be taken: that file is taken all the same, or nothing would
// ever be delivered again.
TEST(FileSchedule, TheFileDeliveryWaitsForIsTakenWhateverTheBudget) {
    std::vector<std::size_t> sizes(200, 32 * kKilo);
    sizes[0] = 600 * kKilo;              // neither short nor long
    sizes[5] = 8 * kKilo * kKilo;        // long: it starts first
    FileSchedule schedule(sizes.size(), 2);
    schedule.SetSizes(sizes);
    const FileSchedule::Group first = schedule.Take();
    ASSERT_EQ(first.First, 5u);
    schedule.Read(5, 20 * sizes[5]);  // its result holds far more than its text
    ASSERT_TRUE(schedule.CanTake(0)) << "the file delivery waits for";
    EXPECT_EQ(schedule.Take().First, 0u);
}

TEST(FileSchedule, BeforeTheSizesAreKnownFilesAreTakenInOrder) {
    FileSchedule schedule(40, 4);
    std::vector<std::size_t> files;
    while (!schedule.AllTaken()) {
        ASSERT_TRUE(schedule.CanTake(files.size()));
        const FileSchedule::Group group = schedule.Take();
        for (std::size_t i = group.First; i < group.End; ++i) files.push_back(i);
    }
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(files[i], i);
}

}  // namespace
}  // namespace zandrel::testing
