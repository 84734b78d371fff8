// The identifier dictionary: identifiers in their preferred spelling, kept in
// case-insensitive order; searched and grown by every run of a session.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

namespace zandrel {

class IdentifierDictionary {
public:
    struct Less {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoreCase(a, b) < 0; }
    };
    using Entries = std::multiset<std::string, Less>;

    // The first entry, in list order, equal to word when letter case is
    // ignored; nullptr when there is none.
    const std::string* Find(std::string_view word) const;
    // Inserts word at its sorted place; entries that compare equal all stay.
    void Add(std::string word);
    // Add for entries that come in sorted order, as a saved file holds them:
    // each goes straight to the end.
    void AddInOrder(std::string word) { entries_.emplace_hint(entries_.end(), std::move(word)); }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    Entries entries_;
};

}  // namespace zandrel
