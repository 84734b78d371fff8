// An open-addressing hash index of entries kept elsewhere, by their number:
// the one index of the dictionary, the run's spelling cache and the tables
// of a parallel run. Eight bytes a slot, so that more of it stays in the
// processor's caches; entries are compared only where part of their hash
// matches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zandrel {

class HashIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The number of the first entry indexed under hash for which same(number)
    // holds, or kNone.
    template <typename Same>
    std::uint32_t Find(std::uint64_t hash, Same same) const {
        if (slots_.empty()) return kNone;
        const auto part = static_cast<std::uint32_t>(hash);
        for (std::size_t i = part & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.entry == 0) return kNone;
            if (slot.hash == part && same(slot.entry - 1)) return slot.entry - 1;
        }
    }

    // Indexes entry number under hash, unless an entry for which
    // same(other) holds is indexed already: the first stays the one found.
    // Returns the number of the entry found or indexed.
    template <typename Same>
    std::uint32_t Insert(std::uint64_t hash, std::uint32_t number, Same same) {
        if ((used_ + 1) * 4 > slots_.size() * 3) Resize(slots_.empty() ? kFirstSize : slots_.size() * 2);
        const auto part = static_cast<std::uint32_t>(hash);
        for (std::size_t i = part & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.entry == 0) {
                slot = Slot{part, number + 1};
                ++used_;
                return number;
            }
            if (slot.hash == part && same(slot.entry - 1)) return slot.entry - 1;
        }
    }

    // Makes room for count entries at once, rather than growing step by
    // step as they come.
    void Reserve(std::size_t count) {
        std::size_t size = kFirstSize;
        while (size * 3 < count * 4) size *= 2;
        if (size > slots_.size()) Resize(size);
    }

    // The slot that hash goes to, to fetch ahead of a lookup.
    const void* SlotFor(std::uint64_t hash) const {
        return slots_.empty() ? nullptr : &slots_[static_cast<std::uint32_t>(hash) & mask_];
    }

    std::size_t Count() const { return used_; }
    void Clear() {
        slots_.clear();
        mask_ = 0;
        used_ = 0;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;   // part of the entry's hash
        std::uint32_t entry = 0;  // the entry's number plus one; 0: free
    };
    static constexpr std::size_t kFirstSize = 256;

    // The indexed entries are distinct already, and their slots keep their
    // hashes: each moves to the first free slot from its hash on, without a
    // look at its text (which, spread over memory, would cost a cache miss
    // each).
    void Resize(std::size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        for (const Slot& slot : old) {
            if (slot.entry == 0) continue;
            std::size_t i = slot.hash & mask_;
            while (slots_[i].entry != 0) i = (i + 1) & mask_;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;  // a power of two of them
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

}  // namespace zandrel
