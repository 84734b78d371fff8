// Formatting the files of one call on several threads, with the results of
// formatting them one after another with one shared dictionary.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/file_work.h"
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
};

// Formats the files on jobs threads, with the results of formatting them one
// after another. The dictionary, which nothing else may use meanwhile, ends
// as a run in order leaves it, when it is needed after.
void FormatInParallel(const std::vector<std::string>& paths, const TFormatOptions& options, bool singlePass,
                      unsigned jobs, IdentifierDictionary& dictionary, const BatchHooks& hooks);

}  // namespace zandrel::cli
