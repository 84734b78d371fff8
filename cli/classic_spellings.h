// The Classic layout's spellings in a parallel run: a name takes the spelling
// it has in the session's dictionary, or else the one it is first met with
// in the first file that has it. Each file reads, in the first pass, the
// words it would add to the dictionary; merged in file order, a word's entry
// is that of the first file before or at a file that has it, as a run in
// order gives it, since a file looks up only words it holds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "cli/packed_words.h"
#include "cli/spelling_passes.h"
#include "engine/hash_index.h"

namespace zandrel::cli {

class ClassicSpellings final : public SpellingPasses {
public:
    // The dictionary is only read until the run ends.
    ClassicSpellings(const IdentifierDictionary& session, std::size_t files);

    void Read(std::size_t file, const LineSource& lines, const TFormatOptions& options) override;
    void Merge(unsigned threads) override;
    std::unique_ptr<FileSpellings> For(std::size_t file) const override;
    void AddNewWords(std::size_t end, IdentifierDictionary& dictionary) const override;

private:
    class FileView;

    // The words a file adds to the session's dictionary when it is the
    // first file formatted, in the order it adds them; kept until merged.
    using FileWords = PackedWords;

    // The merged words are split by their hash, so that each part is merged
    // by one thread, in file order, while the others merge theirs.
    static constexpr int kShardBits = 4;
    static constexpr std::size_t kShards = std::size_t{1} << kShardBits;
    static std::size_t ShardOf(std::uint64_t hash) { return static_cast<std::size_t>(hash >> (64 - kShardBits)); }
    struct Shard {
        std::deque<std::string> Spellings;  // keep their addresses
        std::vector<std::uint32_t> Origins;    // the file each came first from
        std::vector<std::uint32_t> Positions;  // and where among that file's words
        HashIndex Index;
    };
    void MergeShard(Shard& shard, std::size_t number);

    const IdentifierDictionary& session_;
    std::vector<FileWords> files_;
    std::vector<std::uint32_t> firstCounts_;  // by file: the words no file before it has
    std::array<Shard, kShards> shards_;
};

}  // namespace zandrel::cli
