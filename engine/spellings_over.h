// A dictionary that runs read but do not change, and below it the words they
// add, kept in the order they came: a run whose additions go no further, or
// the first reading of a file in a parallel run.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/folded_text.h"
#include "engine/hash_index.h"
#include "engine/spelling_source.h"

namespace zandrel {

class SpellingsOver final : public SpellingSource {
public:
    explicit SpellingsOver(const SpellingSource& base) : base_(base) {}

    const std::string* Find(std::string_view word, std::uint64_t hash) const override {
        if (const std::string* entry = base_.Find(word, hash)) return entry;
        const std::uint32_t n = index_.Find(hash, [&](std::uint32_t i) { return SameFolded(added_[i], word); });
        return n == HashIndex::kNone ? nullptr : &added_[n];
    }
    // Only for a word that Find does not find.
    const std::string& Add(std::string word, std::uint64_t hash) override {
        const auto number = static_cast<std::uint32_t>(added_.size());
        added_.push_back(std::move(word));
        hashes_.push_back(hash);
        index_.Insert(hash, number, [](std::uint32_t) { return false; });
        return added_.back();
    }
    using SpellingSource::Add;
    using SpellingSource::Find;

    const std::deque<std::string>& Added() const { return added_; }
    const std::vector<std::uint64_t>& AddedHashes() const { return hashes_; }

private:
    const SpellingSource& base_;
    std::deque<std::string> added_;  // keep their addresses
    std::vector<std::uint64_t> hashes_;
    HashIndex index_;
};

}  // namespace zandrel
