#include "cli/file_spellings.h"

#include <algorithm>
#include <functional>

#include "engine/folded_text.h"

namespace zandrel::cli {
namespace {

}  // namespace

const std::string* FileSpellings::Find(std::string_view word, std::uint64_t hash) const {
    if (const std::string* entry = initial_.Find(word, hash)) return entry;
    if (count_ == 0) return nullptr;
    return FindAdded(word, hash);
}

const std::string* FileSpellings::FindAdded(std::string_view word, std::uint64_t hash) const {
    const std::uint32_t found = index_.Find(hash, [&](std::uint32_t n) { return SameFolded(Entry(n), word); });
    return found == HashIndex::kNone ? nullptr : &Entry(found);
}

const std::string& FileSpellings::Add(std::string word, std::uint64_t hash) {
    const std::size_t number = count_;
    if (number == blocks_.size() * kBlockSize) blocks_.push_back(std::make_unique<std::string[]>(kBlockSize));
    if (number < hashes_.size()) hashes_[number] = hash;
    else hashes_.push_back(hash);
    std::string& entry = Entry(number);
    entry = std::move(word);
    ++count_;
    Index(number);
    return entry;
}

// The first of equal entries is the one found, as in the session's dictionary.
void FileSpellings::Index(std::size_t number) {
    index_.Insert(hashes_[number], static_cast<std::uint32_t>(number),
                  [&](std::uint32_t n) { return SameFolded(Entry(n), Entry(number)); });
}

void FileSpellings::Clear() {
    count_ = 0;
    index_.Clear();
}

void FileSpellings::CopyAdditions(std::size_t first, AddedWords& words) const {
    std::size_t size = 0;
    for (std::size_t i = first; i < count_; ++i) size += Entry(i).size();
    words.Text.clear();
    words.Text.reserve(size);
    words.Ends.clear();
    words.Ends.reserve(count_ - first);
    for (std::size_t i = first; i < count_; ++i) {
        words.Text += Entry(i);
        words.Ends.push_back(static_cast<std::uint32_t>(words.Text.size()));
    }
    words.Hashes.assign(hashes_.begin() + static_cast<std::ptrdiff_t>(first),
                        hashes_.begin() + static_cast<std::ptrdiff_t>(count_));
}

std::size_t FileSpellings::AdditionNumber(const std::string* entry) const {
    const std::less<const std::string*> before;
    const std::size_t usedBlocks = (count_ + kBlockSize - 1) / kBlockSize;
    for (std::size_t b = 0; b < usedBlocks; ++b) {
        const std::string* first = blocks_[b].get();
        if (before(entry, first) || !before(entry, first + kBlockSize)) continue;
        const std::size_t number = b * kBlockSize + static_cast<std::size_t>(entry - first);
        return number < count_ ? number : kNotAdded;
    }
    return kNotAdded;
}

}  // namespace zandrel::cli
