#include "cli/call_declarations.h"

#include <algorithm>

#include "cli/check_cache.h"
#include "cli/line_list_view.h"
#include "cli/parallel_batch.h"
#include "engine/source_words.h"

namespace zandrel::cli {
namespace {

// Of each name a hash of its spellings, whatever the order they were met in.
std::uint64_t TableFingerprint(const DeclaredSpellings& table) {
    std::uint64_t fingerprint = table.Count();
    for (std::size_t name = 0; name < table.Count(); ++name)
        for (const std::string_view spelling : table.SpellingsOf(name)) fingerprint ^= ContentHash(spelling, 1);
    return fingerprint;
}

}  // namespace

CallDeclarations::CallDeclarations(const CommandLine& commandLine, OptionSources& options,
                                   std::string executablePath, DictionaryShelf::Warn warn)
    : commandLine_(commandLine), options_(options), executablePath_(std::move(executablePath)),
      shelf_(std::move(warn)) {}

void CallDeclarations::Read(const std::vector<std::string>& paths, const std::vector<std::string>& named,
                            const std::vector<const TFormatOptions*>& options, unsigned jobs, const FileWork* single) {
    std::vector<std::string_view> words;
    if (single != nullptr) CollectSourceWords(single->Lines, words);
    std::vector<std::string> files;  // each dictionary once, in the order first named
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (options[i] == nullptr) continue;
        for (std::string& file : DictionariesOf(named[i], options_, commandLine_, executablePath_))
            if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
    }
    spellings_ = std::make_unique<SpellingsAsDeclared>(paths.size());
    for (const std::string& file : files) {
        dictionaries_.push_back(&shelf_.Get(file, single != nullptr ? &words : nullptr));
        spellings_->AddDictionary(*dictionaries_.back());
    }
    if (single != nullptr && single->Error.empty()) spellings_->Read(0, LineListView(single->Lines), *options[0]);
    else if (single == nullptr) ReadFirstPass(paths, options, jobs, *spellings_);
    spellings_->Merge(jobs);
}

std::uint64_t CallDeclarations::Fingerprint() const {
    std::uint64_t fingerprint = ContentHash(std::to_string(TableFingerprint(spellings_->Declared())));
    for (const DeclaredSpellings* dictionary : dictionaries_)
        fingerprint = ContentHash(std::to_string(TableFingerprint(*dictionary)), fingerprint);
    return fingerprint;
}

}  // namespace zandrel::cli
