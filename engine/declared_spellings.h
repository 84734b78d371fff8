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
// dictionary file. A call's table holds hundreds of thousands of names: each
// name's first spelling lies back to back with the others in one text, so
// that a name costs its bytes and an end, not a string of its own.
class DeclaredSpellings {
public:
    // What the table knows of a name: nothing (declared nowhere), or its
    // first spelling and whether there are others. The spelling's bytes are
    // the table's, valid until the next Add.
    struct Known {
        bool Found = false;
        bool Several = false;
        std::string_view Spelling;
    };

    // Notes a declaration of a name spelled so; hash is its FoldedHash.
    void Add(std::string_view spelling, std::uint64_t hash);
    void Add(std::string_view spelling) { Add(spelling, FoldedHash(spelling)); }
    // Notes every spelling other holds.
    void AddAll(const DeclaredSpellings& other);
    // Gives back the room kept for more names, once all are noted.
    void ShrinkToFit();
    Known Find(std::string_view word, std::uint64_t hash) const;

    // The names, in the order first noted: Count of them, each with its
    // spellings in the order noted.
    std::size_t Count() const { return ends_.size(); }
    std::vector<std::string_view> SpellingsOf(std::size_t name) const;
    bool HasSeveral(std::size_t name) const { return several_[name]; }
    // The name's FoldedHash.
    std::uint64_t HashOf(std::size_t name) const { return FoldedHash(First(name)); }

private:
    std::string_view First(std::size_t name) const {
        const std::uint32_t start = name == 0 ? 0 : ends_[name - 1];
        return std::string_view(text_).substr(start, ends_[name] - start);
    }

    std::string text_;                 // each name's first spelling, back to back
    std::vector<std::uint32_t> ends_;  // by name: where its first spelling ends in text_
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
    // The spellings found, each once: a run is handed a string of its own,
    // which the tables do not keep.
    mutable std::deque<std::string> found_;
    mutable HashIndex foundIndex_;
};

}  // namespace zandrel
