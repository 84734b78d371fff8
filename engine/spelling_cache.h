// The spellings a run has already looked up, in a small table of its own:
// names repeat within a file, and a hit here stays in the processor's cache
// however large the session's dictionary has grown. The table keeps its own
// copy of each spelling's text, side by side, so that a hit does not reach
// into the dictionary's entries, spread over memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/folded_text.h"
#include "platform/line_buffer.h"

namespace zandrel {

class SpellingCache {
public:
    // The spelling remembered for word, whose FoldedHash is hash, or nullptr;
    // text is set to the cache's copy of it, and exact to whether the word
    // is written just so.
    const std::string* Find(PaddedView word, std::uint64_t hash, std::string_view& text, bool& exact) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.spelling == nullptr) return nullptr;
            if (slot.hash != hash || slot.size != word.size()) continue;
            const PaddedView copy = TextOf(slot);
            exact = folded::SamePadded(copy, word);
            if (exact || folded::SameBytesFolded(copy.data(), word.data(), word.size())) {
                text = copy.View();
                return slot.spelling;
            }
        }
    }

    // Makes room for count spellings at once: one table for the run instead
    // of one after another as it grows.
    void Reserve(std::size_t count) {
        std::size_t size = kFirstSize;
        while (size < count * 2) size *= 2;
        if (size > slots_.size()) Resize(size);
        texts_.reserve(count * kTypicalLength);
    }

    // Remembers spelling, which must outlive the cache; returns the cache's
    // copy of its text (valid until the next call).
    PaddedView Remember(const std::string* spelling, std::uint64_t hash) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const Slot slot{hash, spelling, static_cast<std::uint32_t>(texts_.size()),
                        static_cast<std::uint32_t>(spelling->size())};
        texts_.append(std::string_view(*spelling));
        Insert(slot);
        return TextOf(slot);
    }

private:
    // A plain record, so that a new table is cleared in one go; a free slot
    // holds no spelling.
    struct Slot {
        std::uint64_t hash;
        const std::string* spelling;
        std::uint32_t offset;  // of the copy in texts_
        std::uint32_t size;
    };
    PaddedView TextOf(const Slot& slot) const { return PaddedView(texts_, slot.offset, slot.size); }
    void Insert(const Slot& slot) {
        std::size_t i = slot.hash & mask_;
        while (slots_[i].spelling != nullptr) i = (i + 1) & mask_;
        slots_[i] = slot;
        ++used_;
    }
    void Grow() { Resize(slots_.empty() ? kFirstSize : slots_.size() * 2); }
    void Resize(std::size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(size);  // all zero
        mask_ = size - 1;
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.spelling != nullptr) Insert(slot);
    }

    static constexpr std::size_t kFirstSize = 256;
    static constexpr std::size_t kTypicalLength = 16;  // a name's bytes, generously

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;  // the table's size - 1 (a power of two)
    std::size_t used_ = 0;
    LineBuffer texts_;  // the remembered spellings' texts, one after another
};

}  // namespace zandrel
