#include "cli/file_schedule.h"

#include <algorithm>
#include <numeric>

namespace zandrel::cli {
namespace {

// The files taken and not yet delivered may hold this much: while it is
// formatted, a file holds about kFormattingShare times its text (the text,
// its lines, one result and the room made for it: a run that repeats the
// last one's result does not store it again; a check of a 5.7 MB file
// alone peaks at 13 MB), and what a worker made of it once it is done.
// At 3 a check of the Free Pascal sources on 15 cores takes about 7% less
// time than at 4 but peaks at 165 MB instead of 150 in the classic layout;
// at 5 it takes about 12% more.
constexpr std::size_t kWaitingBudget = std::size_t{64} << 20;
constexpr std::size_t kFormattingShare = 4;
// Files taken ahead of delivery in any case, by worker: small files then
// keep every worker busy however little the budget leaves.
constexpr std::size_t kFilesAheadPerWorker = 128;
// Short files next to each other are taken together, up to this many or
// until they hold this much: names repeat from file to file, and a word that
// a file of the group added needs no entry of its own for the next.
constexpr std::size_t kGroupFiles = 16;
constexpr std::size_t kGroupBytes = std::size_t{256} << 10;
// A file is long when it is more than an eighth of a worker's part of the
// whole, and not shorter than this: a long file started late would keep one
// worker busy after all the others are done.
constexpr std::size_t kLongShareOfWorker = 8;
constexpr std::size_t kShortestLong = std::size_t{64} << 10;
// Once the files not yet taken hold no more than this for each worker, they
// are taken one by one, the longest first, so that the workers end together.
// Before that, once they hold no more for each worker than the longest of
// them, those longer than this start first: taken in its turn, a file longer
// than a worker's part of what is left would end alone.
constexpr std::size_t kEndBytesPerWorker = std::size_t{256} << 10;

}  // namespace

FileSchedule::FileSchedule(std::size_t count, unsigned jobs)
    : count_(count), jobs_(jobs), isTaken_(count, false), charged_(count, 0) {}

void FileSchedule::SetSizes(std::vector<std::size_t> sizes) {
    sizes_ = std::move(sizes);
    sizes_.resize(count_, 0);
    const std::size_t total = std::accumulate(sizes_.begin(), sizes_.end(), std::size_t{0});
    shortestLong_ = std::max(total / (std::size_t{jobs_} * kLongShareOfWorker), kShortestLong);
    longest_.clear();
    for (std::size_t i = nextInOrder_; i < count_; ++i)
        if (!isTaken_[i] && IsLong(i)) longest_.push_back(i);
    SortLongestFirst(longest_);
    nextLong_ = 0;
    longestShortFrom_.assign(count_ + 1, 0);
    for (std::size_t i = count_; i-- > 0;)
        longestShortFrom_[i] = std::max(longestShortFrom_[i + 1], IsLong(i) ? 0 : sizes_[i]);
    untakenBytes_ = 0;
    for (std::size_t i = 0; i < count_; ++i)
        if (!isTaken_[i]) untakenBytes_ += sizes_[i];
    EnterEndIfDue();
}

void FileSchedule::SortLongestFirst(std::vector<std::size_t>& files) const {
    std::stable_sort(files.begin(), files.end(), [this](std::size_t a, std::size_t b) { return sizes_[a] > sizes_[b]; });
}

// From now on every file left counts as long.
void FileSchedule::EnterEndIfDue() {
    StartLastLongerOnesIfDue();
    if (atEnd_ || sizes_.empty() || untakenBytes_ > std::size_t{jobs_} * kEndBytesPerWorker) return;
    atEnd_ = true;
    longest_.clear();
    for (std::size_t i = nextInOrder_; i < count_; ++i)
        if (!isTaken_[i]) longest_.push_back(i);
    SortLongestFirst(longest_);
    nextLong_ = 0;
}

void FileSchedule::StartLastLongerOnesIfDue() {
    if (lastLongerStarted_ || sizes_.empty() || untakenBytes_ > std::size_t{jobs_} * longestShortFrom_[nextInOrder_])
        return;
    lastLongerStarted_ = true;
    std::vector<std::size_t> starting(longest_.begin() + static_cast<std::ptrdiff_t>(nextLong_), longest_.end());
    for (std::size_t i = nextInOrder_; i < count_; ++i)
        if (!isTaken_[i] && !IsLong(i) && sizes_[i] > kEndBytesPerWorker) starting.push_back(i);
    SortLongestFirst(starting);
    longest_ = std::move(starting);
    nextLong_ = 0;
}

// A file too long for the budget is taken once nothing else waits.
bool FileSchedule::CanTakeLong() const {
    if (nextLong_ >= longest_.size()) return false;
    const std::size_t charge = sizes_[longest_[nextLong_]] * kFormattingShare;
    return atEnd_ || waitingBytes_ == 0 || waitingBytes_ + charge <= kWaitingBudget;
}

// Within the budget, or the first file to wait; the file delivery waits for
// whatever the budget says, since the results that fill it wait for that
// one; a short file also when few are ahead of delivery, so that every
// worker has one however little the budget leaves.
bool FileSchedule::CanTake(std::size_t delivered) const {
    if (CanTakeLong()) return true;
    if (nextInOrder_ >= count_) return false;
    if (nextInOrder_ == delivered) return true;
    const std::size_t charge = SizeOf(nextInOrder_) * kFormattingShare;
    if (waitingBytes_ == 0 || waitingBytes_ + charge <= kWaitingBudget) return true;
    return SizeOf(nextInOrder_) < kShortestLong && nextInOrder_ < delivered + std::size_t{jobs_} * kFilesAheadPerWorker;
}

FileSchedule::Group FileSchedule::Take() {
    Group group;
    if (CanTakeLong()) {
        group.First = longest_[nextLong_];
        group.End = group.First + 1;
    } else {
        group.First = nextInOrder_;
        group.End = group.First + 1;
        std::size_t bytes = SizeOf(group.First);
        while (group.End < count_ && group.End - group.First < kGroupFiles && bytes < kGroupBytes &&
               !isTaken_[group.End] && !IsLong(group.End))
            bytes += SizeOf(group.End++);
    }
    // A worker formats the files of a group one after another: while it
    // does, the group holds about what its longest file does while it is
    // formatted, counted on its last file, which is formatted last.
    std::size_t longest = 0;
    for (std::size_t index = group.First; index < group.End; ++index) {
        isTaken_[index] = true;
        ++taken_;
        longest = std::max(longest, SizeOf(index));
        untakenBytes_ -= SizeOf(index);
    }
    charged_[group.End - 1] = longest * kFormattingShare;
    waitingBytes_ += charged_[group.End - 1];
    SkipTaken();
    EnterEndIfDue();
    return group;
}

void FileSchedule::SkipTaken() {
    while (nextInOrder_ < count_ && isTaken_[nextInOrder_]) ++nextInOrder_;
    while (nextLong_ < longest_.size() && isTaken_[longest_[nextLong_]]) ++nextLong_;
}

void FileSchedule::Read(std::size_t index, std::size_t bytes) {
    waitingBytes_ = waitingBytes_ - charged_[index] + bytes;
    charged_[index] = bytes;
}

void FileSchedule::Delivered(std::size_t index) {
    waitingBytes_ -= charged_[index];
    charged_[index] = 0;
}

}  // namespace zandrel::cli
