// How a parallel run gives every file the spellings a run in order would:
// a first pass reads each file for what the spellings depend on, the reads
// are merged in file order, and a second pass formats each file against the
// merged table, frozen, so that the files share nothing while they run. A
// way of spelling identifiers is one implementation of this shape.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/format_options.h"
#include "engine/identifier_dictionary.h"
#include "platform/line_source.h"

namespace zandrel::cli {

// The spellings one file is formatted against in the second pass, and what
// it tells of that formatting.
class FileSpellings : public SpellingSource {
public:
    // Whether the file looked up just what the first pass read of it, so
    // that its result is the one a run in order gives it; false sends the
    // run from this file on back to formatting in order.
    virtual bool AsRead() const = 0;
};

class SpellingPasses {
public:
    virtual ~SpellingPasses() = default;
    // The first pass: on any thread, once for each file, in any order.
    virtual void Read(std::size_t file, const LineSource& lines, const TFormatOptions& options) = 0;
    // Once every file is read, on threads threads.
    virtual void Merge(unsigned threads) = 0;
    // The second pass's spellings for a file, on any thread.
    virtual std::unique_ptr<FileSpellings> For(std::size_t file) const = 0;
    // Adds to the session's dictionary, in order, what the files before end
    // added to it in a run in order.
    virtual void AddNewWords(std::size_t end, IdentifierDictionary& dictionary) const = 0;
};

}  // namespace zandrel::cli
