// Which file of a parallel run added each word first, and so whose spelling
// the word keeps: files are registered as their formatting ends, in any
// order, by the workers themselves.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "cli/file_spellings.h"
#include "engine/hash_index.h"

namespace zandrel::cli {

class FirstAdditions {
public:
    // A word's first addition: the file's number in the run and the
    // addition's number in the file.
    struct Origin {
        std::uint32_t File;
        std::uint32_t Addition;
        bool operator==(const Origin&) const = default;
    };

    class Entry {
    public:
        // The least origin registered so far, and how that addition spelled
        // the word. Once every file up to some file has been registered,
        // both stay as they are for the words of those files: a later file
        // can only have added them later.
        Origin First() const {
            const std::uint64_t packed = first_.load(std::memory_order_relaxed);
            return Origin{static_cast<std::uint32_t>(packed >> 32), static_cast<std::uint32_t>(packed)};
        }
        std::string_view Spelling() const {
            if (size_ <= kInlineSize) return std::string_view(inline_, size_);
            const char* text;
            std::memcpy(&text, inline_, sizeof text);
            return std::string_view(text, size_);
        }

    private:
        friend class FirstAdditions;
        // A short spelling is kept here, beside the origin, so that reading
        // either reads both; a longer one stays where its file keeps it.
        static constexpr std::uint32_t kInlineSize = 20;
        static std::uint64_t Pack(Origin origin) { return std::uint64_t{origin.File} << 32 | origin.Addition; }
        void Set(Origin origin, std::string_view spelling) {
            first_.store(Pack(origin), std::memory_order_relaxed);
            size_ = static_cast<std::uint32_t>(spelling.size());
            const char* text = spelling.data();
            if (size_ <= kInlineSize) std::memcpy(inline_, text, size_);
            else std::memcpy(inline_, &text, sizeof text);
        }
        std::atomic<std::uint64_t> first_{0};
        std::uint32_t size_ = 0;
        char inline_[kInlineSize] = {};
    };

    // Registers the words that file added; entries[i] becomes the entry of
    // words' word i. The words must stay in place as long as this lives.
    void Register(std::uint32_t file, const AddedWords& words, std::vector<const Entry*>& entries);

    // Frees part of the table, one of parts, so that the workers of a run
    // can free it together once nobody reads it.
    void Release(std::size_t part, std::size_t parts);

private:
    // Words are spread over shards by their hash, each with a lock of its
    // own, so that workers registering at the same time seldom wait. Few
    // shards: a file's words in one shard are entered in one run, and only a
    // run of a dozen or more lets the table's slots be fetched ahead.
    static constexpr int kShardBits = 3;
    static constexpr std::size_t kShards = std::size_t{1} << kShardBits;
    // Entries live in blocks that never move, so that each keeps its address.
    static constexpr std::size_t kBlockEntries = 4096;
    struct Shard {
        std::mutex Lock;
        std::vector<std::unique_ptr<Entry[]>> Blocks;
        std::size_t Count = 0;
        HashIndex Index;
        Entry& At(std::size_t number) { return Blocks[number / kBlockEntries][number % kBlockEntries]; }
    };
    static std::size_t ShardOf(std::uint64_t hash) { return static_cast<std::size_t>(hash >> (64 - kShardBits)); }
    static const Entry& Enter(Shard& shard, Origin origin, std::string_view word, std::uint64_t hash);

    std::array<Shard, kShards> shards_;
};

}  // namespace zandrel::cli
