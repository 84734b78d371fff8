// Identifiers spelled as they are declared: per name, letter case ignored,
// the spellings its declarations show. A reference takes the spelling when
// the name has exactly one; a name declared with several, or declared
// nowhere the tables know, keeps the spelling it is written with at each
// place. Nothing is picked up from references, so a source's result depends
// on the declarations known and never on the order anything was read in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/hash_index.h"
#include "engine/spelling_source.h"

namespace zandrel {

// The spellings of the names declared in some sources, or listed in a
// dictionary file.
class DeclaredSpellings {
public:
    // What the table knows of a name: no spelling (declared nowhere), or
    // its first spelling and whether there are others.
    struct Known {
        const std::string* Spelling = nullptr;
        bool Several = false;
    };

    // Notes a declaration of a name spelled so; hash is its FoldedHash.
    void Add(std::string_view spelling, std::uint64_t hash);
    void Add(std::string_view spelling) { Add(spelling, FoldedHash(spelling)); }
    // Notes every spelling other holds.
    void AddAll(const DeclaredSpellings& other);
    Known Find(std::string_view word, std::uint64_t hash) const;

    // The names, in the order first noted: Count of them, each with its
    // spellings in the order noted.
    std::size_t Count() const { return first_.size(); }
    std::vector<std::string_view> SpellingsOf(std::size_t name) const;
    bool HasSeveral(std::size_t name) const { return several_[name]; }
    // The name's FoldedHash.
    std::uint64_t HashOf(std::size_t name) const { return hashes_[name]; }

private:
    std::deque<std::string> first_;  // each name's first spelling; keep their addresses
    std::vector<std::uint64_t> hashes_;
    std::vector<bool> several_;
    std::unordered_map<std::uint32_t, std::vector<std::string>> others_;  // by name: its other spellings
    HashIndex index_;
};

// What identifier correction reads when identifiers are spelled as declared:
// the tables of a call (its sources' declarations, its dictionaries) taken
// together, read but never grown.
class SpelledAsDeclared final : public SpellingSource {
public:
    explicit SpelledAsDeclared(std::vector<const DeclaredSpellings*> tables) : tables_(std::move(tables)) {}

    // The one spelling all the tables know for word, or nullptr.
    const std::string* Find(std::string_view word, std::uint64_t hash) const override;
    // Nothing is picked up: a run never adds (see PicksUp); a caller that
    // does gets the word back as its own spelling.
    const std::string& Add(std::string word, std::uint64_t hash) override;
    bool PicksUp() const override { return false; }
    using SpellingSource::Add;
    using SpellingSource::Find;

private:
    std::vector<const DeclaredSpellings*> tables_;
    std::deque<std::string> added_;
};

}  // namespace zandrel
