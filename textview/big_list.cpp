#include "textview/big_list.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/exceptions.h"

namespace zandrel {
namespace {

// Grows by half again (at least 16 entries), never past the bound.
std::size_t NextCapacity(std::size_t capacity, std::size_t bound) {
    return std::min(bound, capacity + std::max<std::size_t>(16, capacity / 2));
}

void DropNullEntries(std::vector<void*>& block) {
    std::erase(block, nullptr);
}

}  // namespace

TBigList::TBigList(std::int32_t blockBound)
    : blockBound_(static_cast<std::size_t>(std::max<std::int32_t>(blockBound, 1))) {}

bool TBigList::Grow(Block& block, std::size_t capacity) const {
    try {
        block.reserve(capacity);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

// A block refuses an entry when it holds the bound or its storage cannot grow.
bool TBigList::Append(Block& block, void* entry) const {
    if (block.size() >= blockBound_) return false;
    if (block.size() == block.capacity() && !Grow(block, NextCapacity(block.capacity(), blockBound_))) return false;
    block.push_back(entry);
    return true;
}

void TBigList::Release(Block& block) {
    Block().swap(block);
}

std::int32_t TBigList::Add(void* entry) {
    if (!Append(blocks_[lastBlock_], entry)) {
        if (lastBlock_ == kLastSlot || !Append(blocks_[lastBlock_ + 1], entry)) {
            if (lastBlock_ < kLastSlot) Release(blocks_[lastBlock_ + 1]);
            throw EOutOfResources("Out of Memory at line " + std::to_string(Count()));
        }
        ++lastBlock_;
    }
    return Count() - 1;
}

TBigList::Position TBigList::Locate(std::int32_t index) const {
    if (index < 0 || index >= Count()) throw ERangeError("TBigList Index out of bounds");
    Position position{0, static_cast<std::size_t>(index)};
    while (position.offset >= blocks_[position.slot].size()) {
        position.offset -= blocks_[position.slot].size();
        ++position.slot;
    }
    return position;
}

void* TBigList::Get(std::int32_t index) const {
    const Position position = Locate(index);
    return blocks_[position.slot][position.offset];
}

void TBigList::Delete(std::int32_t index) {
    const Position position = Locate(index);
    Block& block = blocks_[position.slot];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(position.offset));
}

void TBigList::DeleteFirst(std::int32_t count) {
    std::size_t left = static_cast<std::size_t>(std::max<std::int32_t>(count, 0));
    for (int slot = 0; slot <= lastBlock_ && left > 0; ++slot) {
        Block& block = blocks_[slot];
        const std::size_t here = std::min(left, block.size());
        block.erase(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(here));
        left -= here;
    }
}

// Moves entries from the front of source to the end of target until target
// refuses one or source is empty. Moves them in one piece when target can take
// them all; entry by entry otherwise, so a failed enlargement stops it early.
void TBigList::MoveForward(Block& target, Block& source) const {
    const std::size_t room = blockBound_ - std::min(blockBound_, target.size());
    const std::size_t wanted = std::min(room, source.size());
    std::size_t moved = 0;
    if (wanted > 0 && Grow(target, target.size() + wanted)) {
        target.insert(target.end(), source.begin(), source.begin() + static_cast<std::ptrdiff_t>(wanted));
        moved = wanted;
    } else {
        while (moved < source.size() && Append(target, source[moved])) ++moved;
    }
    source.erase(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(moved));
}

void TBigList::Pack() {
    DropNullEntries(blocks_[0]);
    int slot = 0;
    for (; slot < lastBlock_; ++slot) MoveForward(blocks_[slot], blocks_[slot + 1]);
    DropNullEntries(blocks_[slot]);

    int highest = 0;
    for (int i = lastBlock_; i >= 1; --i) {
        if (blocks_[i].empty()) {
            Release(blocks_[i]);
        } else if (highest == 0) {
            highest = i;
        }
    }
    lastBlock_ = highest;
}

void TBigList::Clear() {
    for (int i = 1; i <= lastBlock_; ++i) Release(blocks_[i]);
    lastBlock_ = 0;
    Release(blocks_[0]);
}

std::int32_t TBigList::Count() const {
    std::size_t count = 0;
    for (int i = 0; i <= lastBlock_; ++i) count += blocks_[i].size();
    return static_cast<std::int32_t>(count);
}

std::int32_t TBigList::Capacity() const {
    std::size_t capacity = 0;
    for (int i = 0; i <= lastBlock_; ++i) capacity += blocks_[i].capacity();
    return static_cast<std::int32_t>(capacity);
}

}  // namespace zandrel
