#include "engine/identifier_dictionary.h"

#include <algorithm>

#include "engine/folded_text.h"

namespace zandrel {
namespace {

bool ListOrder(const std::string* a, const std::string* b) { return CompareIgnoreCase(*a, *b) < 0; }

}  // namespace

const std::string* IdentifierDictionary::Find(std::string_view word, std::uint64_t fullHash) const {
    if (slots_.empty()) return nullptr;
    const auto hash = static_cast<std::uint32_t>(fullHash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.entry == 0) return nullptr;
        if (slot.hash != hash) continue;
        const std::string& entry = entries_[slot.entry - 1];
        if (SameFolded(entry, word)) return &entry;
    }
}

// Keeps the first entry of each folded text: an equal one added later stays
// in the list but is not what a search finds.
void IdentifierDictionary::Index(std::size_t number, std::uint64_t fullHash) {
    if ((indexed_ + 1) * 4 > slots_.size() * 3) GrowHashSlots(slots_, 1024);
    const std::string& entry = entries_[number];
    const auto hash = static_cast<std::uint32_t>(fullHash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.entry == 0) {
            slot = Slot{hash, static_cast<std::uint32_t>(number + 1)};
            ++indexed_;
            return;
        }
        if (slot.hash == hash && SameFolded(entries_[slot.entry - 1], entry)) return;
    }
}

const std::string& IdentifierDictionary::Add(std::string word, std::uint64_t hash) {
    entries_.push_back(std::move(word));
    Index(entries_.size() - 1, hash);
    return entries_.back();
}

void IdentifierDictionary::AddAll(std::vector<std::pair<std::string, std::uint64_t>>& words) {
    constexpr std::size_t kFetchAhead = 8;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + kFetchAhead < words.size() && !slots_.empty()) {
            const auto ahead = static_cast<std::uint32_t>(words[i + kFetchAhead].second);
            __builtin_prefetch(&slots_[ahead & (slots_.size() - 1)]);
        }
        Add(std::move(words[i].first), words[i].second);
    }
}

void IdentifierDictionary::Clear() {
    entries_.clear();
    slots_.clear();
    indexed_ = 0;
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
