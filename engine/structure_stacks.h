// The two stacks of structure tracking. Each keeps the counts that the line
// indentation needs up to date as entries come and go, so that finishing a
// line costs the same however deep the nesting is.
#pragma once

#include <cstdint>
#include <vector>

namespace zandrel {

enum class TBlockKind : std::uint8_t {
    RoutineBlock = 1, ConstBlock = 2, TypeBlock = 3, VarBlock = 4, BodyBlock = 5, AsmBlock = 6
};

class TBlockStack {
public:
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    TBlockKind back() const { return entries_.back(); }
    void push_back(TBlockKind kind);
    void pop_back();
    // Replaces the top entry; with no block open there is nothing to replace.
    void SetTop(TBlockKind kind);
    // Entries that are routine headings or local declaration sections.
    std::int32_t DeclarationBlocks() const { return declarationBlocks_; }

private:
    static bool IsDeclaration(TBlockKind kind) {
        return kind == TBlockKind::RoutineBlock || kind == TBlockKind::ConstBlock || kind == TBlockKind::TypeBlock ||
               kind == TBlockKind::VarBlock;
    }
    std::vector<TBlockKind> entries_;
    std::int32_t declarationBlocks_ = 0;
};

// Open statement keywords, by reserved-word id.
class TStatementStack {
public:
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::uint8_t back() const { return entries_.back(); }
    std::uint8_t operator[](std::size_t i) const { return entries_[i]; }
    void push_back(std::uint8_t keyword);
    void pop_back();
    void SetTop(std::uint8_t keyword);

    // Entries that indent the next line by themselves: ":", "begin",
    // "case", "repeat", "try".
    std::int32_t IndentingEntries() const { return indentingEntries_; }
    // Neighbouring pairs whose lower entry is "do", "else" or "then" and
    // whose upper entry is "case", "do", "else" or "then".
    std::int32_t NestedPairs() const { return nestedPairs_; }

    static bool IsNesting(int keyword);

private:
    static bool Indents(int keyword);
    static bool PairNests(int lower, int upper);
    // Adds (sign 1) or removes (sign -1) the counts of the top entry.
    void CountTop(int sign);

    std::vector<std::uint8_t> entries_;
    std::int32_t indentingEntries_ = 0;
    std::int32_t nestedPairs_ = 0;
};

}  // namespace zandrel
