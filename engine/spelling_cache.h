// The spellings a run has already looked up, in a small table of its own:
// names repeat within a file, and a hit here stays in the processor's cache
// however large the session's dictionary has grown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/folded_text.h"

namespace zandrel {

class SpellingCache {
public:
    // The spelling remembered for word, whose FoldedHash is hash, or nullptr.
    const std::string* Find(std::string_view word, std::uint64_t hash) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.spelling == nullptr) return nullptr;
            if (slot.hash == hash && SameFolded(*slot.spelling, word)) return slot.spelling;
        }
    }

    // Makes room for count spellings at once: one table for the run instead
    // of one after another as it grows.
    void Reserve(std::size_t count) {
        std::size_t size = kFirstSize;
        while (size < count * 2) size *= 2;
        if (size > slots_.size()) Resize(size);
    }

    // Remembers spelling, which must outlive the cache.
    void Remember(const std::string* spelling, std::uint64_t hash) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Insert(spelling, hash);
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        const std::string* spelling = nullptr;
    };
    void Insert(const std::string* spelling, std::uint64_t hash) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].spelling != nullptr) i = (i + 1) & mask;
        slots_[i] = Slot{hash, spelling};
        ++used_;
    }
    void Grow() { Resize(slots_.empty() ? kFirstSize : slots_.size() * 2); }
    void Resize(std::size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.spelling != nullptr) Insert(slot.spelling, slot.hash);
    }

    static constexpr std::size_t kFirstSize = 256;

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace zandrel
