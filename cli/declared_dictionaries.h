// The dictionaries of declared spellings zandrel-fmt reads when identifiers
// are spelled as declared: the one shipped with the program (the names the
// Free Pascal RTL and FCL declare), those a project's settings name, and
// the one --dictionary names. Each has the format of words.lst.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/option_sources.h"
#include "engine/declared_spellings.h"

namespace zandrel::cli {

inline constexpr char kShippedDictionaryName[] = "freepascal.lst";

// The shipped dictionary where the program finds it (see FindDataFile), or
// the empty string.
std::string ShippedDictionaryPath(const std::string& executablePath);

// The dictionaries a file's spellings come from, in this order: the shipped
// one, those its settings name, the command line's.
std::vector<std::string> DictionariesOf(const std::string& path, OptionSources& options,
                                        const CommandLine& commandLine, const std::string& executablePath);

// Dictionaries read once each. A file that cannot be read is reported
// through warn and counts as empty; running out of memory raises
// EOutOfMemory naming the file.
class DictionaryShelf {
public:
    using Warn = std::function<void(const std::string& message)>;
    explicit DictionaryShelf(Warn warn) : warn_(std::move(warn)) {}

    // The spellings of the file at path, read when first asked for: all of
    // them, or with words only those of names equal to one of words, letter
    // case ignored. Safe to call from several threads.
    const DeclaredSpellings& Get(const std::string& path, const std::vector<std::string_view>* words = nullptr);

private:
    Warn warn_;
    std::mutex lock_;
    std::map<std::string, std::unique_ptr<DeclaredSpellings>> tables_;
};

}  // namespace zandrel::cli
