// Formatting the files of one call, on several threads when asked, with the
// results of formatting them one after another with one shared dictionary.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/file_formatter.h"
#include "engine/identifier_dictionary.h"

namespace zandrel::cli {

struct FileWork {
    std::string Path;              // "-" for standard input
    std::string Text;              // the file as read
    std::vector<std::string> Lines;
    std::string Error;             // why the file could not be read or formatted
    FormatOutcome Outcome;
};

class BatchFormatter {
public:
    // Called for every file, in the order of the paths, on the calling thread.
    using Deliver = std::function<void(FileWork& file)>;
    // Called as each file's formatting ends, on any thread.
    using Progress = std::function<void(const std::string& path)>;

    BatchFormatter(const TFormatOptions& options, bool singlePass, unsigned jobs, IdentifierDictionary& dictionary,
                   Progress progress);

    // Reads and formats every file, handing each to deliver in path order.
    // The dictionary grows as if the files had been formatted in their order.
    void FormatAll(const std::vector<std::string>& paths, const Deliver& deliver);

private:
    void FormatInParallel(const std::vector<std::string>& paths, const Deliver& deliver);

    const TFormatOptions options_;
    const bool singlePass_;
    const unsigned jobs_;
    IdentifierDictionary& dictionary_;
    Progress progress_;
};

// Reads a source file (or standard input for "-") into file.Text and
// file.Lines with the line store's rules; sets file.Error when it cannot.
void ReadSource(FileWork& file);

}  // namespace zandrel::cli
