// Which files zandrel-fmt found formatted, kept between calls under the
// user's cache directory: for each file the hash of its content and of all
// its result depended on, so that a later call passes over a file whose
// content and circumstances are the same. Only a shortcut: a damaged or
// foreign record is ignored, and nothing in it is trusted over the source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_work.h"
#include "engine/identifier_dictionary.h"

namespace zandrel::cli {

// A hash of bytes, for telling contents apart.
std::uint64_t ContentHash(std::string_view bytes, std::uint64_t seed = 0);

class CheckCache {
public:
    // zandrel/formatted in the user's cache directory.
    static std::string DefaultPath();

    // Reads the record at path; one that cannot be read holds nothing.
    explicit CheckCache(std::string path);

    // Whether the file was found formatted with this content, in these
    // circumstances.
    bool Formatted(const std::string& file, std::uint64_t content, std::uint64_t circumstances) const;
    void NoteFormatted(const std::string& file, std::uint64_t content, std::uint64_t circumstances);
    void Forget(const std::string& file);
    // Writes the record back, when it changed; a failure only loses the shortcut.
    void Save() const;

private:
    struct Entry {
        std::uint64_t Content;
        std::uint64_t Circumstances;
    };
    std::string path_;
    std::unordered_map<std::string, Entry> entries_;  // by absolute path
    bool changed_ = false;
};

// What the cache tells of the files of one batch, and learns from them. A
// file's result depends on the program, the options, the line ends asked
// for, and with identifiers corrected on the dictionary and every file
// before it in the call, or, where identifiers are spelled as declared, on
// the spellings declared (their fingerprint).
class BatchCache {
public:
    BatchCache(CheckCache& cache, const std::vector<std::string>& paths, const TFormatOptions& options,
               const CommandLine& commandLine, const IdentifierDictionary& dictionary,
               const std::uint64_t* declaredSpellings = nullptr);
    // By file: whether it was found formatted in the same circumstances.
    const std::vector<bool>& PassOver() const { return passOver_; }
    // After delivery: a result that is its source's text is formatted.
    void Learn(const FileWork& file);

private:
    struct Known {
        std::uint64_t Content;
        std::uint64_t Circumstances;
        bool Read;
    };
    CheckCache& cache_;
    std::unordered_map<std::string, Known> files_;
    std::vector<bool> passOver_;
};

// Whether a call's output lets files found formatted be passed over: it
// writes nothing of them.
bool CacheApplies(const CommandLine& commandLine, const TFormatOptions& options);

}  // namespace zandrel::cli
