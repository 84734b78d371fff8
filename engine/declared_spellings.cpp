#include "engine/declared_spellings.h"

#include <limits>
#include <new>

#include "engine/folded_text.h"

namespace zandrel {

void DeclaredSpellings::Add(std::string_view spelling, std::uint64_t hash) {
    const auto next = static_cast<std::uint32_t>(ends_.size());
    const std::uint32_t name = index_.Find(hash, [&](std::uint32_t n) { return SameFolded(First(n), spelling); });
    if (name == HashIndex::kNone) {
        // The ends count in 32 bits: a text they cannot tell is more than
        // memory holds here.
        if (text_.size() + spelling.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
        text_.append(spelling);
        ends_.push_back(static_cast<std::uint32_t>(text_.size()));
        several_.push_back(false);
        index_.Insert(hash, next, [](std::uint32_t) { return false; });
        return;
    }
    const std::string_view first = First(name);
    if (folded::SameBytes(first.data(), spelling.data(), spelling.size())) return;
    std::vector<std::string>& others = others_[name];
    for (const std::string& other : others)
        if (other == spelling) return;
    others.emplace_back(spelling);
    several_[name] = true;
}

void DeclaredSpellings::AddAll(const DeclaredSpellings& other) {
    for (std::size_t name = 0; name < other.Count(); ++name) {
        const std::string_view first = other.First(name);
        const std::uint64_t hash = FoldedHash(first);
        Add(first, hash);
        if (!other.several_[name]) continue;
        for (const std::string& spelling : other.others_.at(static_cast<std::uint32_t>(name))) Add(spelling, hash);
    }
}

void DeclaredSpellings::ShrinkToFit() {
    text_.shrink_to_fit();
    ends_.shrink_to_fit();
    several_.shrink_to_fit();
}

DeclaredSpellings::Known DeclaredSpellings::Find(std::string_view word, std::uint64_t hash) const {
    const std::uint32_t name = index_.Find(hash, [&](std::uint32_t n) { return SameFolded(First(n), word); });
    if (name == HashIndex::kNone) return {};
    return {true, several_[name], First(name)};
}

std::vector<std::string_view> DeclaredSpellings::SpellingsOf(std::size_t name) const {
    std::vector<std::string_view> spellings{First(name)};
    if (several_[name])
        for (const std::string& other : others_.at(static_cast<std::uint32_t>(name))) spellings.push_back(other);
    return spellings;
}

// Every table that knows the name must know it with the same one spelling.
const std::string* SpelledAsDeclared::Find(std::string_view word, std::uint64_t hash) const {
    const std::uint32_t held = foundIndex_.Find(hash, [&](std::uint32_t n) { return SameFolded(found_[n], word); });
    if (held != HashIndex::kNone) return &found_[held];
    bool found = false;
    std::string_view spelling;
    for (const DeclaredSpellings* table : tables_) {
        const DeclaredSpellings::Known known = table->Find(word, hash);
        if (!known.Found) continue;
        if (known.Several || (found && spelling != known.Spelling)) return nullptr;
        found = true;
        spelling = known.Spelling;
    }
    if (!found) return nullptr;
    foundIndex_.Insert(hash, static_cast<std::uint32_t>(found_.size()), [](std::uint32_t) { return false; });
    return &found_.emplace_back(spelling);
}

const std::string& SpelledAsDeclared::Add(std::string word, std::uint64_t /*hash*/) {
    added_.push_back(std::move(word));
    return added_.back();
}

}  // namespace zandrel
