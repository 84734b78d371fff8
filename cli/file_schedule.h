// Which files a worker of a parallel run formats next: the files in path
// order, a few short ones next to each other at a time, except that the
// longest start first, and the last few longest first too, so that none is
// left running alone at the end; and never so far ahead of delivery that
// the results waiting for it take more memory than the budget allows. Not
// thread-safe: the run calls it under its lock.
#pragma once

#include <cstddef>
#include <vector>

namespace zandrel::cli {

class FileSchedule {
public:
    FileSchedule(std::size_t count, unsigned jobs);

    // The sizes of the files in bytes (0 when unknown), once they are known:
    // from then on the longest files are started first.
    void SetSizes(std::vector<std::size_t> sizes);

    bool AllTaken() const { return taken_ == count_; }
    // Whether a file may be taken now, given how many have been delivered.
    bool CanTake(std::size_t delivered) const;
    // Files next to each other, from First up to End.
    struct Group {
        std::size_t First = 0;
        std::size_t End = 0;
    };
    // The files to format next; only when CanTake.
    Group Take();
    // A taken file's text, read, has bytes.
    void Read(std::size_t index, std::size_t bytes);
    // The file has been delivered and its memory is free for others.
    void Delivered(std::size_t index);

private:
    bool CanTakeLong() const;
    void SortLongestFirst(std::vector<std::size_t>& files) const;
    void StartLastLongerOnesIfDue();
    void EnterEndIfDue();
    bool IsLong(std::size_t index) const { return !sizes_.empty() && sizes_[index] >= shortestLong_; }
    std::size_t SizeOf(std::size_t index) const { return sizes_.empty() ? 0 : sizes_[index]; }
    void SkipTaken();

    const std::size_t count_;
    const unsigned jobs_;
    std::vector<std::size_t> sizes_;
    std::size_t shortestLong_ = 0;
    std::vector<std::size_t> longest_;  // long files by size, longest first, and the last longer ones
    std::size_t nextLong_ = 0;
    std::vector<std::size_t> longestShortFrom_;  // by file, the longest short file from it on
    std::size_t nextInOrder_ = 0;
    std::vector<bool> isTaken_;
    std::size_t taken_ = 0;
    std::vector<std::size_t> charged_;  // by file: bytes counted against the budget
    std::size_t waitingBytes_ = 0;       // of the files taken and not yet delivered
    std::size_t untakenBytes_ = 0;
    bool lastLongerStarted_ = false;     // the last files longer than a worker's last part are in longest_
    bool atEnd_ = false;                 // all files left are taken longest first
};

}  // namespace zandrel::cli
