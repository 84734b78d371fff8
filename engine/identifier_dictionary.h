// The identifier dictionary: identifiers in their preferred spelling, kept in
// case-insensitive order; searched and grown by every run of a session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/hash_index.h"
#include "engine/spelling_source.h"
#include "platform/ascii_case.h"

namespace zandrel {

class IdentifierDictionary : public SpellingSource {
public:
    // Iterates the entries in list order: ascending, letter case ignored.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        explicit const_iterator(std::vector<const std::string*>::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        const_iterator& operator++() { ++at_; return *this; }
        const_iterator operator++(int) { auto old = *this; ++at_; return old; }
        difference_type operator-(const const_iterator& other) const { return at_ - other.at_; }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        std::vector<const std::string*>::const_iterator at_;
    };

    // The first entry, in list order, equal to word when letter case is
    // ignored; nullptr when there is none.
    const std::string* Find(std::string_view word, std::uint64_t hash) const override;
    // Adds word; entries that compare equal all stay, the earlier first.
    // The entry keeps its address as long as the dictionary lives.
    const std::string& Add(std::string word, std::uint64_t hash) override;
    using SpellingSource::Add;
    using SpellingSource::Find;
    // Adds the words, each with its hash, in order, as Add does one; the
    // words are left moved from. The slot of a word a few places on is
    // fetched while one is added: a large dictionary's index is far larger
    // than the processor's caches.
    void AddAll(std::vector<std::pair<std::string, std::uint64_t>>& words);
    std::size_t Count() const { return entries_.size(); }
    // Makes room in the index for count entries at once.
    void Reserve(std::size_t count) { index_.Reserve(count); }
    void Clear();

    // The entries in the order they were added.
    const std::deque<std::string>& InsertionOrder() const { return entries_; }

    const_iterator begin() const;
    const_iterator end() const;

private:
    void Index(std::size_t number, std::uint64_t hash);
    void SortNewEntries() const;

    // Entries in the order they came (a deque keeps their addresses).
    std::deque<std::string> entries_;
    // From the case-folded text to the first entry of that text: a search
    // costs the same however large the dictionary grows.
    HashIndex index_;
    // The list order, brought up to date when someone reads it: the new
    // entries are sorted and merged in, so a run's additions cost no move
    // of the entries after them.
    mutable std::vector<const std::string*> sorted_;
};

}  // namespace zandrel
