// The spellings one document of an editor is formatted against, alone: in
// the classic layout the dictionary's, read once and never grown; where
// identifiers are spelled as declared, those the document itself declares
// and its dictionaries hold.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "cli/declared_dictionaries.h"
#include "engine/identifier_dictionary.h"
#include "platform/line_source.h"

namespace zandrel::cli {

class DocumentSpellings {
public:
    DocumentSpellings(const CommandLine& commandLine, std::string executablePath);

    // For the document of path ("-": standard input's settings) with these
    // options and lines. Safe to call from several threads.
    std::unique_ptr<SpellingSource> For(const std::string& path, OptionSources& sources, const TFormatOptions& options,
                                        const LineSource& lines);

private:
    const IdentifierDictionary& ClassicDictionary();

    const CommandLine& commandLine_;
    const std::string executablePath_;
    DictionaryShelf shelf_;
    std::once_flag classicRead_;
    IdentifierDictionary classic_;
};

}  // namespace zandrel::cli
