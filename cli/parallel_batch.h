// Formatting the files of one call on several threads, with the results of
// formatting them one after another with one shared dictionary.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/file_work.h"
#include "cli/spelling_passes.h"
#include "engine/identifier_dictionary.h"

namespace zandrel::cli {

using DeliverFile = std::function<void(FileWork& file)>;
using ReportFile = std::function<void(const std::string& path)>;

// What a batch calls for each file: Prepare (when set) as its formatting
// ends, on the thread that formatted it, to make what delivery takes of it;
// Progress (when set) then; Deliver in the order of the paths, on the
// calling thread.
struct BatchHooks {
    DeliverFile Deliver;
    DeliverFile Prepare;
    ReportFile Progress;
    // By file: read for the spellings, but neither formatted nor delivered.
    std::vector<bool> PassOver;
    // Whether the dictionary is read after the batch, and must end as a run
    // in order leaves it.
    bool DictionaryNeededAfter = true;
    // When set, the spellings of the batch's files, read and merged before
    // it; else the batch reads the classic ones.
    const SpellingPasses* ReadBefore = nullptr;
};

// Told, on any thread, of a file that cannot be read, and why.
using ReportUnread = std::function<void(const FileWork& file)>;

// The first pass of a two-pass run: reads each file whose options are given
// (not nullptr) and hands its lines to passes.Read, on jobs threads. A file
// that cannot be read is left out (its formatting reports it), and told to
// unread where given.
void ReadFirstPass(const std::vector<std::string>& paths, const std::vector<const TFormatOptions*>& options,
                   unsigned jobs, SpellingPasses& passes, const ReportUnread& unread = {});

// Formats the files on jobs threads, with the results of formatting them one
// after another. The dictionary, which nothing else may use meanwhile, ends
// as a run in order leaves it, when it is needed after.
void FormatInParallel(const std::vector<std::string>& paths, const TFormatOptions& options, bool singlePass,
                      unsigned jobs, IdentifierDictionary& dictionary, const BatchHooks& hooks);

}  // namespace zandrel::cli
