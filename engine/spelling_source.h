// What identifier correction reads and grows: the session's dictionary, or a
// view of it that a parallel run of several files puts in its place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/folded_text.h"

namespace zandrel {

class SpellingSource {
public:
    virtual ~SpellingSource() = default;
    // The spelling to use for word (letter case ignored), whose FoldedHash
    // is hash, or nullptr.
    virtual const std::string* Find(std::string_view word, std::uint64_t hash) const = 0;
    // Adds word in the spelling met; the entry keeps its address as long as
    // the source lives.
    virtual const std::string& Add(std::string word, std::uint64_t hash) = 0;
    // Whether a word found nowhere is added in the spelling it is first met
    // with, which its later occurrences then take; otherwise every
    // occurrence keeps the spelling it is written with.
    virtual bool PicksUp() const { return true; }

    // The same, for a caller without the word's hash at hand.
    const std::string* Find(std::string_view word) const { return Find(word, FoldedHash(word)); }
    const std::string& Add(std::string word) {
        const std::uint64_t hash = FoldedHash(word);
        return Add(std::move(word), hash);
    }
};

}  // namespace zandrel
