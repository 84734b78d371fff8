#include "cli/file_spellings.h"

#include <algorithm>
#include <functional>

#include "engine/folded_text.h"

namespace zandrel::cli {
namespace {

constexpr std::size_t kFirstSlots = 1024;
// A table grown larger than this for a file with many names is made small
// again for the next file, rather than cleared slot by slot.
constexpr std::size_t kLargestKeptSlots = 16 * kFirstSlots;

}  // namespace

const std::string* FileSpellings::Find(std::string_view word, std::uint64_t hash) const {
    if (const std::string* entry = initial_.Find(word, hash)) return entry;
    if (count_ == 0) return nullptr;
    return FindAdded(word, hash);
}

const std::string* FileSpellings::FindAdded(std::string_view word, std::uint64_t hash) const {
    const auto shortHash = static_cast<std::uint32_t>(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = shortHash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.entry == 0) return nullptr;
        if (slot.hash == shortHash && SameFolded(Entry(slot.entry - 1), word)) return &Entry(slot.entry - 1);
    }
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
    if ((number + 1) * 2 > slots_.size()) GrowHashSlots(slots_, kFirstSlots);
    const auto shortHash = static_cast<std::uint32_t>(hashes_[number]);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = shortHash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.entry == 0) {
            slot = Slot{shortHash, static_cast<std::uint32_t>(number + 1)};
            return;
        }
        if (slot.hash == shortHash && SameFolded(Entry(slot.entry - 1), Entry(number))) return;
    }
}

void FileSpellings::Clear() {
    count_ = 0;
    if (slots_.size() > kLargestKeptSlots) slots_.assign(kFirstSlots, Slot{});
    else std::fill(slots_.begin(), slots_.end(), Slot{});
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
