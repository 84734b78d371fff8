#include "engine/identifier_dictionary.h"

namespace zandrel {

const std::string* IdentifierDictionary::Find(std::string_view word) const {
    const auto it = entries_.lower_bound(word);
    if (it == entries_.end() || CompareIgnoreCase(*it, word) != 0) return nullptr;
    return &*it;
}

void IdentifierDictionary::Add(std::string word) { entries_.insert(std::move(word)); }

}  // namespace zandrel
