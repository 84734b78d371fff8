#include "engine/source_words.h"

#include "engine/char_classes.h"
#include "engine/folded_text.h"
#include "engine/hash_index.h"

namespace zandrel {
namespace {

// The words met, each once.
class DistinctWords {
public:
    explicit DistinctWords(std::vector<std::string_view>& words) : words_(words) {
        for (std::size_t i = 0; i < words_.size(); ++i) Add(words_[i], static_cast<std::uint32_t>(i));
    }
    void Add(std::string_view word) {
        const auto next = static_cast<std::uint32_t>(words_.size());
        if (Add(word, next) == next) words_.push_back(word);
    }

private:
    std::uint32_t Add(std::string_view word, std::uint32_t number) {
        return index_.Insert(FoldedHash(word), number, [&](std::uint32_t n) { return SameFolded(words_[n], word); });
    }

    std::vector<std::string_view>& words_;
    HashIndex index_;
};

// A backquote is a word byte unless it opens a literal: the words of a run
// that holds some are each stretch of it from one part to another.
void AddRun(std::string_view run, DistinctWords& words) {
    std::vector<std::size_t> cuts;  // where each part starts, and where the run ends
    cuts.push_back(0);
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i] == kBackquote) cuts.push_back(i + 1);
    if (cuts.size() == 1) {
        words.Add(run);
        return;
    }
    cuts.push_back(run.size() + 1);
    for (std::size_t first = 0; first + 1 < cuts.size(); ++first)
        for (std::size_t last = first + 1; last < cuts.size(); ++last)
            if (cuts[last] - 1 > cuts[first]) words.Add(run.substr(cuts[first], cuts[last] - 1 - cuts[first]));
}

}  // namespace

void CollectSourceWords(const std::vector<std::string_view>& lines, std::vector<std::string_view>& collected) {
    DistinctWords words(collected);
    for (const std::string_view line : lines) {
        std::size_t at = 0;
        while (at < line.size()) {
            if (!IsWordByte(line[at])) {
                ++at;
                continue;
            }
            const std::size_t start = at;
            while (at < line.size() && IsWordByte(line[at])) ++at;
            AddRun(line.substr(start, at - start), words);
        }
    }
}

}  // namespace zandrel
