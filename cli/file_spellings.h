// The dictionary as one file of a parallel run sees it, and the words the
// file added to it, kept for the rest of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hash_index.h"
#include "engine/identifier_dictionary.h"

namespace zandrel::cli {

// The words one file added, in the order it added them, with their folded
// hashes: what the other files of the run compare their own words with.
struct AddedWords {
    std::string Text;                  // the spellings back to back
    std::vector<std::uint32_t> Ends;   // where each spelling ends in Text
    std::vector<std::uint64_t> Hashes;

    std::size_t Count() const { return Ends.size(); }
    std::string_view Word(std::size_t index) const {
        const std::uint32_t start = index == 0 ? 0 : Ends[index - 1];
        return std::string_view(Text).substr(start, Ends[index] - start);
    }
};

// The session's entries as they were when the run began (nobody writes them
// meanwhile), and below them the additions of the files a worker formats
// one after another, a run of files next to each other in the run's order.
// Clearing it for the next run keeps its memory.
class FileSpellings : public SpellingSource {
public:
    static constexpr std::size_t kNotAdded = static_cast<std::size_t>(-1);

    explicit FileSpellings(const IdentifierDictionary& initial) : initial_(initial) {}

    const std::string* Find(std::string_view word, std::uint64_t hash) const override;
    const std::string& Add(std::string word, std::uint64_t hash) override;
    bool MayBeRespelled(const std::string* entry) const override { return AdditionNumber(entry) != kNotAdded; }
    using SpellingSource::Add;
    using SpellingSource::Find;

    // Forgets the additions.
    void Clear();
    std::size_t AddedCount() const { return count_; }
    // Copies the additions from number first on, in order, into words.
    void CopyAdditions(std::size_t first, AddedWords& words) const;
    // The number of the addition that entry is; kNotAdded for an entry of the
    // session's dictionary.
    std::size_t AdditionNumber(const std::string* entry) const;

private:
    // Entries live in blocks that never move, so that each keeps its address
    // while the files are formatted, and its number can be told from it:
    // blocks large enough that a group's additions seldom take a second.
    static constexpr std::size_t kBlockSize = 4096;
    std::string& Entry(std::size_t number) const { return blocks_[number / kBlockSize][number % kBlockSize]; }
    const std::string* FindAdded(std::string_view word, std::uint64_t hash) const;
    void Index(std::size_t number);

    const IdentifierDictionary& initial_;
    std::vector<std::unique_ptr<std::string[]>> blocks_;
    std::vector<std::uint64_t> hashes_;  // of the entries, by number
    std::size_t count_ = 0;
    HashIndex index_;
};

}  // namespace zandrel::cli
