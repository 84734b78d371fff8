#include "engine/identifier_dictionary.h"

#include <algorithm>

#include "engine/folded_text.h"

namespace zandrel {
namespace {

bool ListOrder(const std::string* a, const std::string* b) { return CompareIgnoreCase(*a, *b) < 0; }

}  // namespace

const std::string* IdentifierDictionary::Find(std::string_view word, std::uint64_t hash) const {
    const std::uint32_t found = index_.Find(hash, [&](std::uint32_t n) { return SameFolded(entries_[n], word); });
    return found == HashIndex::kNone ? nullptr : &entries_[found];
}

// Keeps the first entry of each folded text: an equal one added later stays
// in the list but is not what a search finds.
void IdentifierDictionary::Index(std::size_t number, std::uint64_t hash) {
    const std::string& entry = entries_[number];
    index_.Insert(hash, static_cast<std::uint32_t>(number),
                  [&](std::uint32_t n) { return SameFolded(entries_[n], entry); });
}

const std::string& IdentifierDictionary::Add(std::string word, std::uint64_t hash) {
    entries_.push_back(std::move(word));
    Index(entries_.size() - 1, hash);
    return entries_.back();
}

void IdentifierDictionary::AddAll(std::vector<std::pair<std::string, std::uint64_t>>& words) {
    constexpr std::size_t kFetchAhead = 8;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + kFetchAhead < words.size()) __builtin_prefetch(index_.SlotFor(words[i + kFetchAhead].second));
        Add(std::move(words[i].first), words[i].second);
    }
}

void IdentifierDictionary::Clear() {
    entries_.clear();
    index_.Clear();
    sorted_.clear();
}

// Stable, so that of equal entries the earlier stays first, as the search
// finds it.
void IdentifierDictionary::SortNewEntries() const {
    const std::size_t sortedCount = sorted_.size();
    if (sortedCount == entries_.size()) return;
    for (std::size_t i = sortedCount; i < entries_.size(); ++i) sorted_.push_back(&entries_[i]);
    const auto middle = sorted_.begin() + static_cast<std::ptrdiff_t>(sortedCount);
    std::stable_sort(middle, sorted_.end(), ListOrder);
    std::inplace_merge(sorted_.begin(), middle, sorted_.end(), ListOrder);
}

IdentifierDictionary::const_iterator IdentifierDictionary::begin() const {
    SortNewEntries();
    return const_iterator(sorted_.begin());
}

IdentifierDictionary::const_iterator IdentifierDictionary::end() const {
    SortNewEntries();
    return const_iterator(sorted_.end());
}

}  // namespace zandrel
