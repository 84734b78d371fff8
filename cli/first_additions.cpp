#include "cli/first_additions.h"

#include "engine/folded_text.h"

namespace zandrel::cli {
namespace {

constexpr std::uint32_t kFetchAhead = 4;

}  // namespace

void FirstAdditions::Register(std::uint32_t file, const AddedWords& words, std::vector<const Entry*>& entries) {
    const std::size_t count = words.Count();
    entries.resize(count);
    // The words in the order of their shards, so that each shard's lock is
    // taken once for all of the file's words in it.
    std::array<std::uint32_t, kShards + 1> starts{};
    for (const std::uint64_t hash : words.Hashes) ++starts[ShardOf(hash) + 1];
    for (std::size_t s = 0; s < kShards; ++s) starts[s + 1] += starts[s];
    std::vector<std::uint32_t> order(count);
    std::array<std::uint32_t, kShards + 1> next = starts;
    for (std::size_t i = 0; i < count; ++i) order[next[ShardOf(words.Hashes[i])]++] = static_cast<std::uint32_t>(i);

    // Each file starts at another shard, so that workers registering at the
    // same time do not follow each other from shard to shard.
    for (std::size_t step = 0; step < kShards; ++step) {
        const std::size_t s = (file + step) % kShards;
        if (starts[s] == starts[s + 1]) continue;
        Shard& shard = shards_[s];
        const std::lock_guard lock(shard.Lock);
        for (std::uint32_t j = starts[s]; j < starts[s + 1]; ++j) {
            // The table is far larger than the processor's caches: the slot
            // of a word a few places on is fetched while this one is entered.
            if (j + kFetchAhead < starts[s + 1])
                __builtin_prefetch(shard.Index.SlotFor(words.Hashes[order[j + kFetchAhead]]));
            const std::uint32_t i = order[j];
            entries[i] = &Enter(shard, Origin{file, i}, words.Word(i), words.Hashes[i]);
        }
    }
}

void FirstAdditions::Release(std::size_t part, std::size_t parts) {
    for (std::size_t s = part; s < kShards; s += parts) {
        std::vector<std::unique_ptr<Entry[]>>().swap(shards_[s].Blocks);
        shards_[s].Index = HashIndex();
        shards_[s].Count = 0;
    }
}

const FirstAdditions::Entry& FirstAdditions::Enter(Shard& shard, Origin origin, std::string_view word,
                                                   std::uint64_t hash) {
    const auto number = static_cast<std::uint32_t>(shard.Count);
    const std::uint32_t found =
        shard.Index.Insert(hash, number, [&](std::uint32_t n) { return SameFolded(shard.At(n).Spelling(), word); });
    if (found == number) {
        if (shard.Count == shard.Blocks.size() * kBlockEntries)
            shard.Blocks.push_back(std::make_unique<Entry[]>(kBlockEntries));
        Entry& entry = shard.At(shard.Count++);
        entry.Set(origin, word);
        return entry;
    }
    Entry& entry = shard.At(found);
    if (Entry::Pack(origin) < entry.first_.load(std::memory_order_relaxed)) entry.Set(origin, word);
    return entry;
}

}  // namespace zandrel::cli
