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
    if (allPassedOver && !(options_.CorrectIdentifiers && dictionaryNeededAfter_)) {
        if (progress_)
            for (const std::string& path : paths) progress_(path);
        return;
    }
    if (jobs_ > 1 && paths.size() > 1) {
        FormatInParallel(paths, options_, singlePass_, jobs_, dictionary_,
                         BatchHooks{deliver, prepare_, progress_, passOver_, dictionaryNeededAfter_});
        return;
    }
    // One file's lists, refilled for each file; one file after another
    // needs no re-spelling.
    FileFormatter formatter(options_, singlePass_);
    formatter.SetLineRanges(lineRanges_);
    if (read != nullptr) {
        FormatRead(*read, formatter, dictionary_);
        if (progress_) progress_(read->Path);
        deliver(*read);
        return;
    }
    FileWork file;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        file.Path = paths[i];
        if (passOver_[i]) {
            // A formatted file adds to the dictionary what its reading finds.
            ReadSource(file);
            if (file.Error.empty()) CollectIdentifiers(LineListView(file.Lines), dictionary_, options_);
        } else {
            ReadAndFormat(file, formatter, dictionary_);
        }
        if (progress_) progress_(paths[i]);
        if (!passOver_[i]) deliver(file);
    }
}

}  // namespace zandrel::cli
