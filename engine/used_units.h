// Unit names of uses clauses, in the order first met, without duplicates when
// letter case is ignored. Grows over every run of a session.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zandrel {

class UsedUnitList {
public:
    // Appends name unless an entry equal to it (ignoring case) is held.
    void AddIfMissing(std::string_view name);
    bool Contains(std::string_view name) const;
    const std::vector<std::string>& Names() const { return names_; }
    std::size_t Count() const { return names_.size(); }

private:
    std::vector<std::string> names_;
    std::unordered_set<std::string> folded_;  // lower-case forms of names_
};

}  // namespace zandrel
