#include "cli/classic_spellings.h"

#include <algorithm>
#include <thread>

#include "engine/folded_text.h"
#include "engine/normalizer.h"
#include "engine/spellings_over.h"

namespace zandrel::cli {

// The second pass's spellings of one file: the session's dictionary and the
// merged words of the files up to it. A word found nowhere there, or only
// from a later file, was not read in the first pass: it is spelled as the
// file would add it, and the file is not as read.
class ClassicSpellings::FileView final : public FileSpellings {
public:
    FileView(const ClassicSpellings& table, std::size_t file) : table_(table), file_(file) {}

    // A file's runs look its names up again, each run once: the second and
    // later find them here, in a table as small as the file's names, rather
    // than in the run's large ones.
    const std::string* Find(std::string_view word, std::uint64_t hash) const override {
        const std::uint32_t seen = seen_.Find(hash, [&](std::uint32_t n) { return SameFolded(*found_[n], word); });
        if (seen != HashIndex::kNone) return found_[seen];
        const std::string* entry = Look(word, hash);
        if (entry != nullptr) {
            const auto number = static_cast<std::uint32_t>(found_.size());
            found_.push_back(entry);
            seen_.Insert(hash, number, [](std::uint32_t) { return false; });
        }
        return entry;
    }
    const std::string& Add(std::string word, std::uint64_t hash) override {
        asRead_ = false;
        return unread_.Add(std::move(word), hash);
    }

    // Every word the file read first was looked up, and no other was new.
    bool AsRead() const override {
        if (!asRead_) return false;
        std::sort(ownUsed_.begin(), ownUsed_.end());
        ownUsed_.erase(std::unique(ownUsed_.begin(), ownUsed_.end()), ownUsed_.end());
        return ownUsed_.size() == table_.firstCounts_[file_];
    }

private:
    const std::string* Look(std::string_view word, std::uint64_t hash) const {
        if (const std::string* entry = table_.session_.Find(word, hash)) return entry;
        const Shard& shard = table_.shards_[ShardOf(hash)];
        const std::uint32_t n =
            shard.Index.Find(hash, [&](std::uint32_t i) { return SameFolded(shard.Spellings[i], word); });
        if (n != HashIndex::kNone && shard.Origins[n] <= file_) {
            if (shard.Origins[n] == file_) ownUsed_.push_back(&shard.Spellings[n]);
            return &shard.Spellings[n];
        }
        asRead_ = false;
        return unread_.Find(word, hash);
    }

    const ClassicSpellings& table_;
    const std::size_t file_;
    mutable std::vector<const std::string*> ownUsed_;
    mutable bool asRead_ = true;
    IdentifierDictionary unread_;
    mutable HashIndex seen_;  // of found_
    mutable std::vector<const std::string*> found_;
};

ClassicSpellings::ClassicSpellings(const IdentifierDictionary& session, std::size_t files)
    : session_(session), files_(files), firstCounts_(files, 0) {}

// The words the file adds to the session's dictionary, as the first file.
void ClassicSpellings::Read(std::size_t file, const LineSource& lines, const TFormatOptions& options) {
    SpellingsOver reading(session_);
    CollectIdentifiers(lines, reading, options);
    FileWords& words = files_[file];
    for (std::size_t i = 0; i < reading.Added().size(); ++i) words.Add(reading.Added()[i], reading.AddedHashes()[i]);
}

void ClassicSpellings::Merge(unsigned threads) {
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([this, t, threads] {
            for (std::size_t s = t; s < kShards; s += threads) MergeShard(shards_[s], s);
        });
    for (std::thread& worker : workers) worker.join();
    for (const Shard& shard : shards_)
        for (const std::uint32_t origin : shard.Origins) ++firstCounts_[origin];
    std::vector<FileWords>().swap(files_);  // the shards hold what the run needs of them
}

// The shard's words of every file, in file order: the first file to have a
// word gives it its entry.
void ClassicSpellings::MergeShard(Shard& shard, std::size_t number) {
    for (std::size_t file = 0; file < files_.size(); ++file) {
        FileWords& words = files_[file];
        for (std::size_t i = 0; i < words.Hashes.size(); ++i) {
            const std::uint64_t hash = words.Hashes[i];
            if (ShardOf(hash) != number) continue;
            const std::string_view word = words.Word(i);
            const auto next = static_cast<std::uint32_t>(shard.Spellings.size());
            const auto same = [&](std::uint32_t n) { return SameFolded(shard.Spellings[n], word); };
            if (shard.Index.Insert(hash, next, same) != next) continue;
            shard.Spellings.emplace_back(word);
            shard.Origins.push_back(static_cast<std::uint32_t>(file));
            shard.Positions.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

std::unique_ptr<FileSpellings> ClassicSpellings::For(std::size_t file) const {
    return std::make_unique<FileView>(*this, file);
}

// Each shard's entries are in file order already: they are merged by the
// file and the place in it that each came from.
void ClassicSpellings::AddNewWords(std::size_t end, IdentifierDictionary& dictionary) const {
    std::array<std::size_t, kShards> next{};
    std::vector<std::pair<std::string, std::uint64_t>> added;
    for (;;) {
        std::size_t from = kShards;
        std::uint64_t least = ~std::uint64_t{0};
        for (std::size_t s = 0; s < kShards; ++s) {
            const Shard& shard = shards_[s];
            if (next[s] == shard.Origins.size() || shard.Origins[next[s]] >= end) continue;
            const std::uint64_t key = std::uint64_t{shard.Origins[next[s]]} << 32 | shard.Positions[next[s]];
            if (key < least) least = key, from = s;
        }
        if (from == kShards) break;
        const std::string& word = shards_[from].Spellings[next[from]++];
        added.emplace_back(word, FoldedHash(word));
    }
    dictionary.AddAll(added);
}

}  // namespace zandrel::cli
