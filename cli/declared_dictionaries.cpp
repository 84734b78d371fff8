#include "cli/declared_dictionaries.h"

#include <algorithm>

#include "engine/folded_text.h"
#include "engine/hash_index.h"
#include "platform/data_files.h"
#include "platform/exceptions.h"
#include "settings/words_file.h"

namespace zandrel::cli {
namespace {

// The folded texts of words, each once, for a quick "is it one of them".
class WordSet {
public:
    explicit WordSet(const std::vector<std::string_view>& words) {
        for (const std::string_view word : words) {
            const auto number = static_cast<std::uint32_t>(words_.size());
            if (index_.Insert(FoldedHash(word), number, [&](std::uint32_t n) { return SameFolded(words_[n], word); }) ==
                number)
                words_.push_back(word);
        }
    }
    bool Holds(std::string_view word, std::uint64_t hash) const {
        return index_.Find(hash, [&](std::uint32_t n) { return SameFolded(words_[n], word); }) != HashIndex::kNone;
    }

private:
    std::vector<std::string_view> words_;
    HashIndex index_;
};

}  // namespace

std::string ShippedDictionaryPath(const std::string& executablePath) {
    return FindDataFile(kShippedDictionaryName, executablePath, ZANDREL_DATA_DIR);
}

std::vector<std::string> DictionariesOf(const std::string& path, OptionSources& options,
                                        const CommandLine& commandLine, const std::string& executablePath) {
    std::vector<std::string> files;
    if (std::string shipped = ShippedDictionaryPath(executablePath); !shipped.empty())
        files.push_back(std::move(shipped));
    for (const std::string& named : options.DictionariesFor(path)) files.push_back(named);
    if (commandLine.DictionaryPath) files.push_back(*commandLine.DictionaryPath);
    return files;
}

const DeclaredSpellings& DictionaryShelf::Get(const std::string& path, const std::vector<std::string_view>* words) {
    const std::lock_guard lock(lock_);
    std::unique_ptr<DeclaredSpellings>& table = tables_[path];
    if (table) return *table;
    table = std::make_unique<DeclaredSpellings>();
    const std::unique_ptr<WordSet> wanted = words != nullptr ? std::make_unique<WordSet>(*words) : nullptr;
    try {
        const DictionaryLoad load = ForEachDictionaryEntry(path, [&](std::string_view entry) {
            const std::uint64_t hash = FoldedHash(entry);
            if (!wanted || wanted->Holds(entry, hash)) table->Add(entry, hash);
        });
        if (load.NulLine != 0) warn_(path + ": warning: " + NulByteWarning(load.NulLine));
    } catch (const EOutOfMemory&) {
        // A part of a dictionary would give other results than the whole.
        table.reset();
        tables_.erase(path);
        throw;
    } catch (const Exception& error) {
        *table = DeclaredSpellings();
        warn_("zandrel-fmt: warning: " + error.Message() + "; its spellings are not used");
    }
    return *table;
}

}  // namespace zandrel::cli
