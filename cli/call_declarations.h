// What the files of a call that spell identifiers as declared share: the
// declarations of all of them, read before any is formatted, and the
// dictionaries that any of their settings or the command line names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/declared_dictionaries.h"
#include "cli/file_work.h"
#include "cli/spellings_as_declared.h"

namespace zandrel::cli {

class CallDeclarations {
public:
    CallDeclarations(const CommandLine& commandLine, OptionSources& options, std::string executablePath,
                     DictionaryShelf::Warn warn);

    // Reads the dictionaries and the declarations of the files whose
    // options are given (not nullptr) on jobs threads. named[i] is the name
    // paths[i] takes its settings by. The one file of a call is read
    // already, and only the dictionaries' entries of its words are read.
    // Raises EOutOfMemory naming a dictionary that memory cannot hold.
    void Read(const std::vector<std::string>& paths, const std::vector<std::string>& named,
              const std::vector<const TFormatOptions*>& options, unsigned jobs, const FileWork* single);

    const SpellingPasses& Spellings() const { return *spellings_; }
    // A hash of all the spellings the files take theirs from.
    std::uint64_t Fingerprint() const;

private:
    const CommandLine& commandLine_;
    OptionSources& options_;
    const std::string executablePath_;
    DictionaryShelf shelf_;
    std::vector<const DeclaredSpellings*> dictionaries_;
    std::unique_ptr<SpellingsAsDeclared> spellings_;
};

}  // namespace zandrel::cli
