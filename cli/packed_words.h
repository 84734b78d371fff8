// Words kept back to back in one string, each with its hash: what a first
// pass keeps of a file until its words are merged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::cli {

struct PackedWords {
    std::string Text;                 // the words back to back
    std::vector<std::uint32_t> Ends;  // where each ends in Text
    std::vector<std::uint64_t> Hashes;

    void Add(std::string_view word, std::uint64_t hash) {
        Text += word;
        Ends.push_back(static_cast<std::uint32_t>(Text.size()));
        Hashes.push_back(hash);
    }
    std::size_t Count() const { return Ends.size(); }
    // Empties it; its memory stays for the next words.
    void Clear() {
        Text.clear();
        Ends.clear();
        Hashes.clear();
    }
    std::string_view Word(std::size_t i) const {
        const std::uint32_t start = i == 0 ? 0 : Ends[i - 1];
        return std::string_view(Text).substr(start, Ends[i] - start);
    }
};

}  // namespace zandrel::cli
