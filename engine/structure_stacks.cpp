/*
 * Each stack changes its entries only through push_back and pop_back, which correct the counts by
 * the one entry that comes or goes. SetTop is built from these two, so replacing an entry keeps
 * the counts right as well. Both versions of pop_back need an entry to remove, and so does SetTop
 * of the statement stack.
 */
#include "engine/structure_stacks.h"

#include "engine/reserved_words.h"

namespace zandrel {

void TBlockStack::push_back(TBlockKind kind) {
    entries_.push_back(kind);
    if (IsDeclaration(kind)) ++declarationBlocks_;
}

void TBlockStack::pop_back() {
    if (IsDeclaration(entries_.back())) --declarationBlocks_;
    entries_.pop_back();
}

void TBlockStack::SetTop(TBlockKind kind) {
    if (entries_.empty()) return;
    pop_back();
    push_back(kind);
}

bool TStatementStack::IsNesting(int keyword) { return keyword == id::Do || keyword == id::Else || keyword == id::Then; }

bool TStatementStack::Indents(int keyword) {
    return keyword == id::Colon || keyword == id::Begin || keyword == id::Case || keyword == id::Repeat ||
           keyword == id::Try;
}

bool TStatementStack::PairNests(int lower, int upper) {
    return IsNesting(lower) && (upper == id::Case || IsNesting(upper));
}

// Needs the entry to be on the stack: push_back calls it after adding, pop_back before removing.
// Pushing Begin, Then, Case gives two indenting entries (Begin, Case) and one nested pair (Then,
// Case).
void TStatementStack::CountTop(int sign) {
    const std::size_t n = entries_.size();
    if (Indents(entries_[n - 1])) indentingEntries_ += sign;
    if (n >= 2 && PairNests(entries_[n - 2], entries_[n - 1])) nestedPairs_ += sign;
}

void TStatementStack::push_back(std::uint8_t keyword) {
    entries_.push_back(keyword);
    CountTop(1);
}

void TStatementStack::pop_back() {
    CountTop(-1);
    entries_.pop_back();
}

void TStatementStack::SetTop(std::uint8_t keyword) {
    pop_back();
    push_back(keyword);
}

}  // namespace zandrel
