// Formatting the files of one call, on several threads when asked, with the
// results of formatting them one after another with one shared dictionary.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/file_work.h"
#include "cli/parallel_batch.h"
#include "engine/identifier_dictionary.h"

namespace zandrel::cli {

class BatchFormatter {
public:
    // Called for every file, in the order of the paths, on the calling thread.
    using Deliver = DeliverFile;
    // Called as each file's formatting ends, on any thread.
    using Progress = ReportFile;

    BatchFormatter(const TFormatOptions& options, bool singlePass, unsigned jobs, IdentifierDictionary& dictionary,
                   Progress progress);

    // Reads and formats every file, handing each to deliver in path order.
    // The dictionary grows as if the files had been formatted in their order.
    // The one file of a call may have been read already.
    void FormatAll(const std::vector<std::string>& paths, const Deliver& deliver, FileWork* read = nullptr);
    // Only these lines of the one file to format may change.
    void SetLineRanges(std::vector<LineRange> ranges) { lineRanges_ = std::move(ranges); }
    // What a parallel run makes of each file where it was formatted, to
    // hold it until its turn: delivery must then read no more of it.
    void SetPrepare(DeliverFile prepare) { prepare_ = std::move(prepare); }
    // The files to pass over, by their place in the paths: known to be
    // formatted already, they are neither formatted nor delivered. Their
    // words still go into the dictionary for the files after them.
    void SetPassOver(std::vector<bool> passOver) { passOver_ = std::move(passOver); }
    // Whether anything reads the dictionary after this batch (later batches,
    // or its saving): a parallel run then need not grow it.
    void SetDictionaryNeededAfter(bool needed) { dictionaryNeededAfter_ = needed; }
    // The spellings of the files, read before the batch (by their place in
    // the paths): the dictionary is then neither read nor grown.
    void SetReadBefore(const SpellingPasses* spellings) { readBefore_ = spellings; }

private:
    const TFormatOptions options_;
    const bool singlePass_;
    const unsigned jobs_;
    IdentifierDictionary& dictionary_;
    Progress progress_;
    DeliverFile prepare_;
    std::vector<LineRange> lineRanges_;
    std::vector<bool> passOver_;
    bool dictionaryNeededAfter_ = true;
    const SpellingPasses* readBefore_ = nullptr;
};

}  // namespace zandrel::cli
