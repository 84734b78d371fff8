// A list of untyped entries kept in up to four blocks, so that one list can
// hold more entries than a single platform list. It never owns its entries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/build_profile.h"

namespace zandrel {

class TBigList {
public:
    // The block bound is a parameter only so that tests can fill all four
    // blocks cheaply; the program always uses the profile's bound.
    explicit TBigList(std::int32_t blockBound = profile::kBlockBound);

    // Appends the entry and returns its index (Count() - 1). Raises
    // EOutOfResources when no block takes it; the list is then unchanged.
    std::int32_t Add(void* entry);
    // Both raise ERangeError for an index outside 0..Count()-1.
    void* Get(std::int32_t index) const;
    void Delete(std::int32_t index);
    // Removes the first count entries (all of them when there are fewer) at
    // the cost of one move per block, where Delete(0) moves a block per entry.
    void DeleteFirst(std::int32_t count);
    // Moves entries into earlier blocks and releases blocks left empty.
    void Pack();
    // Removes every entry and releases every block but the first.
    void Clear();

    std::int32_t Count() const;
    std::int32_t Capacity() const;

private:
    using Block = std::vector<void*>;
    static constexpr int kLastSlot = 3;

    struct Position {
        int slot;
        std::size_t offset;
    };

    bool Append(Block& block, void* entry) const;
    bool Grow(Block& block, std::size_t capacity) const;
    void MoveForward(Block& target, Block& source) const;
    Position Locate(std::int32_t index) const;
    static void Release(Block& block);

    std::size_t blockBound_;
    int lastBlock_ = 0;
    std::array<Block, kLastSlot + 1> blocks_;
};

}  // namespace zandrel
