#include "cli/batch_formatter.h"

#include <algorithm>

#include "cli/line_list_view.h"

namespace zandrel::cli {

BatchFormatter::BatchFormatter(const TFormatOptions& options, bool singlePass, unsigned jobs,
                               IdentifierDictionary& dictionary, Progress progress)
    : options_(options), singlePass_(singlePass), jobs_(jobs == 0 ? 1 : jobs), dictionary_(dictionary),
      progress_(std::move(progress)) {}

void BatchFormatter::FormatAll(const std::vector<std::string>& paths, const Deliver& deliver, FileWork* read) {
    passOver_.resize(paths.size(), false);
    const bool allPassedOver = std::all_of(passOver_.begin(), passOver_.end(), [](bool over) { return over; });
    const bool dictionaryGrows = readBefore_ == nullptr && options_.CorrectIdentifiers;
    if (allPassedOver && !(dictionaryGrows && dictionaryNeededAfter_)) {
        if (progress_)
            for (const std::string& path : paths) progress_(path);
        return;
    }
    if (jobs_ > 1 && paths.size() > 1) {
        BatchHooks hooks{deliver, prepare_, progress_, passOver_, dictionaryNeededAfter_};
        hooks.ReadBefore = readBefore_;
        FormatInParallel(paths, options_, singlePass_, jobs_, dictionary_, hooks);
        return;
    }
    // One file's lists, refilled for each file; one file after another
    // needs no re-spelling.
    FileFormatter formatter(options_, singlePass_);
    formatter.SetLineRanges(lineRanges_);
    FileWork file;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::unique_ptr<FileSpellings> known = readBefore_ != nullptr ? readBefore_->For(i) : nullptr;
        SpellingSource& spellings = known ? static_cast<SpellingSource&>(*known) : dictionary_;
        if (read != nullptr) {
            FormatRead(*read, formatter, spellings);
            if (progress_) progress_(read->Path);
            deliver(*read);
            return;
        }
        file.Path = paths[i];
        if (!passOver_[i]) {
            ReadAndFormat(file, formatter, spellings);
        } else if (dictionaryGrows) {
            // A formatted file adds to the dictionary what its reading finds.
            ReadSource(file);
            if (file.Error.empty()) CollectIdentifiers(LineListView(file.Lines), dictionary_, options_);
        }
        if (progress_) progress_(paths[i]);
        if (!passOver_[i]) deliver(file);
    }
}

}  // namespace zandrel::cli
