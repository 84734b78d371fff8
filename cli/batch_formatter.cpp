#include "cli/batch_formatter.h"

namespace zandrel::cli {

BatchFormatter::BatchFormatter(const TFormatOptions& options, bool singlePass, unsigned jobs,
                               IdentifierDictionary& dictionary, Progress progress)
    : options_(options), singlePass_(singlePass), jobs_(jobs == 0 ? 1 : jobs), dictionary_(dictionary),
      progress_(std::move(progress)) {}

void BatchFormatter::FormatAll(const std::vector<std::string>& paths, const Deliver& deliver, FileWork* read) {
    if (jobs_ > 1 && paths.size() > 1) {
        FormatInParallel(paths, options_, singlePass_, jobs_, dictionary_, BatchHooks{deliver, prepare_, progress_});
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
    for (const std::string& path : paths) {
        file.Path = path;
        ReadAndFormat(file, formatter, dictionary_);
        if (progress_) progress_(path);
        deliver(file);
    }
}

}  // namespace zandrel::cli
