// The slots of an open-addressing index of entries kept elsewhere: eight
// bytes a slot, so that more of the index stays in the processor's caches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zandrel {

struct HashSlot {
    std::uint32_t hash = 0;   // part of the entry's hash
    std::uint32_t entry = 0;  // the entry's number plus one; 0: free (no memory holds 2^32 entries)
};

// Doubles the table (or makes its first, of firstSize slots; a power of two).
// The indexed entries are distinct already, and their slots keep their
// hashes: each moves to the first free slot from its hash on, without a look
// at its text (which, spread over memory, would cost a cache miss each).
inline void GrowHashSlots(std::vector<HashSlot>& table, std::size_t firstSize) {
    std::vector<HashSlot> old = std::move(table);
    table.assign(old.empty() ? firstSize : old.size() * 2, HashSlot{});
    const std::size_t mask = table.size() - 1;
    for (const HashSlot& slot : old) {
        if (slot.entry == 0) continue;
        std::size_t i = slot.hash & mask;
        while (table[i].entry != 0) i = (i + 1) & mask;
        table[i] = slot;
    }
}

}  // namespace zandrel
