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
#include "engine/hash_index.h"

namespace zandrel {

class SpellingCache {
public:
    // Whether word, whose FoldedHash is hash, is remembered: spelling is
    // then set to its spelling (nullptr for a word that has none and keeps
    // the spelling it is written with), text to the cache's copy of it, and
    // exact to whether the word is written just so.
    bool Find(std::string_view word, std::uint64_t hash, const std::string*& spelling, std::string_view& text,
              bool& exact) const {
        const std::uint32_t found = index_.Find(hash, [&](std::uint32_t n) {
            const std::string_view copy = TextOf(entries_[n]);
            if (copy.size() != word.size()) return false;
            exact = folded::SameBytes(copy.data(), word.data(), word.size());
            return exact || folded::SameBytesFolded(copy.data(), word.data(), word.size());
        });
        if (found == HashIndex::kNone) return false;
        text = TextOf(entries_[found]);
        spelling = entries_[found].Spelling;
        return true;
    }

    // Makes room for count spellings at once: one table for the run instead
    // of one after another as it grows.
    void Reserve(std::size_t count) {
        index_.Reserve(count);
        entries_.reserve(count);
        texts_.reserve(count * kTypicalLength);
    }

    // Remembers the spelling of word, which must outlive the cache and be
    // new to it, or that word has none (nullptr); returns the cache's copy
    // of the spelling, or of the word (valid until the next call).
    std::string_view Remember(const std::string* spelling, std::string_view word, std::uint64_t hash) {
        const std::string_view text = spelling != nullptr ? std::string_view(*spelling) : word;
        const auto number = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(
            Entry{spelling, static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size())});
        texts_.append(text);
        index_.Insert(hash, number, [](std::uint32_t) { return false; });
        return TextOf(entries_.back());
    }

private:
    struct Entry {
        const std::string* Spelling;  // nullptr: none
        std::uint32_t Offset;  // of the copy in texts_
        std::uint32_t Size;
    };
    std::string_view TextOf(const Entry& entry) const {
        return std::string_view(texts_.data() + entry.Offset, entry.Size);
    }

    static constexpr std::size_t kTypicalLength = 16;  // a name's bytes, generously

    HashIndex index_;
    std::vector<Entry> entries_;
    std::string texts_;  // the remembered spellings' texts, one after another
};

}  // namespace zandrel
