#include "engine/declared_spellings.h"

#include "engine/folded_text.h"

namespace zandrel {

void DeclaredSpellings::Add(std::string_view spelling, std::uint64_t hash) {
    const auto next = static_cast<std::uint32_t>(first_.size());
    const std::uint32_t name =
        index_.Insert(hash, next, [&](std::uint32_t n) { return SameFolded(first_[n], spelling); });
    if (name == next) {
        first_.emplace_back(spelling);
        hashes_.push_back(hash);
        several_.push_back(false);
        return;
    }
    const std::string& first = first_[name];
    if (folded::SameBytes(first.data(), spelling.data(), spelling.size())) return;
    std::vector<std::string>& others = others_[name];
    for (const std::string& other : others)
        if (other == spelling) return;
    others.emplace_back(spelling);
    several_[name] = true;
}

void DeclaredSpellings::AddAll(const DeclaredSpellings& other) {
    for (std::size_t name = 0; name < other.Count(); ++name) {
        Add(other.first_[name], other.hashes_[name]);
        if (!other.several_[name]) continue;
        for (const std::string& spelling : other.others_.at(static_cast<std::uint32_t>(name)))
            Add(spelling, other.hashes_[name]);
    }
}

DeclaredSpellings::Known DeclaredSpellings::Find(std::string_view word, std::uint64_t hash) const {
    const std::uint32_t name = index_.Find(hash, [&](std::uint32_t n) { return SameFolded(first_[n], word); });
    if (name == HashIndex::kNone) return {};
    return {&first_[name], several_[name]};
}

std::vector<std::string_view> DeclaredSpellings::SpellingsOf(std::size_t name) const {
    std::vector<std::string_view> spellings{first_[name]};
    if (several_[name])
        for (const std::string& other : others_.at(static_cast<std::uint32_t>(name))) spellings.push_back(other);
    return spellings;
}

// Every table that knows the name must know it with the same one spelling.
const std::string* SpelledAsDeclared::Find(std::string_view word, std::uint64_t hash) const {
    const std::string* spelling = nullptr;
    for (const DeclaredSpellings* table : tables_) {
        const DeclaredSpellings::Known known = table->Find(word, hash);
        if (known.Spelling == nullptr) continue;
        if (known.Several || (spelling != nullptr && *spelling != *known.Spelling)) return nullptr;
        spelling = known.Spelling;
    }
    return spelling;
}

const std::string& SpelledAsDeclared::Add(std::string word, std::uint64_t /*hash*/) {
    added_.push_back(std::move(word));
    return added_.back();
}

}  // namespace zandrel
