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

// Formats the files on jobs threads and hands each to deliver, in the order
// of the paths, on the calling thread; progress (when set) is called on any
// thread as a file's formatting ends. The dictionary, which nothing else may
// use meanwhile, ends as a run in order leaves it. A delivered outcome has
// no Spellings: they pointed into a worker's own list.
void FormatInParallel(const std::vector<std::string>& paths, const TFormatOptions& options, bool singlePass,
                      unsigned jobs, IdentifierDictionary& dictionary, const ReportFile& progress,
                      const DeliverFile& deliver);

}  // namespace zandrel::cli
