// The command line of zandrel-fmt: what to format, where results go, and the
// formatting options given as flags.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/format_options.h"
#include "engine/kept_lines.h"

namespace zandrel::cli {

// How results are written: in the settings file's way (".new" name, or in
// place when Replace is on), in place, to standard output, or not at all.
enum class OutputMode { Default, InPlace, Stdout, Check, Diff };

// The line ends of written results.
enum class EolMode { Keep, CrLf, Lf };

struct CommandLine {
    std::vector<std::string> Paths;  // files or directories; "-" is standard input
    OutputMode Output = OutputMode::Default;
    EolMode Eol = EolMode::Keep;
    std::optional<std::string> SettingsPath;
    // Standard input is formatted as this file would be (--stdin-filepath).
    std::optional<std::string> StdinFilepath;
    unsigned Jobs = 0;  // 0: one per core
    bool SinglePass = false;
    bool Quiet = false;
    std::optional<std::string> DictionaryPath;
    bool SaveDictionary = false;
    // Only the declared spellings of the paths are read, and written to this
    // dictionary file (--build-dictionary).
    std::optional<std::string> BuildDictionaryPath;
    // A name declared with several spellings is written in each of them
    // rather than left out (--several-spellings).
    bool SeveralSpellings = false;
    std::optional<bool> Backup;  // --no-backup: files replaced in place keep no backup
    std::optional<bool> Cache;   // --cache: pass over files found formatted before
    bool ListUses = false;
    bool ShowHelp = false;
    bool ShowVersion = false;
    bool LanguageServer = false;  // --lsp
    // The only source lines that may change (--lines); none: every line.
    std::vector<LineRange> Lines;

    // Options set by flags; each overrides the settings files and the defaults.
    std::optional<std::int32_t> Step;
    std::optional<std::uint8_t> WordsCorrecting;
    std::optional<bool> CorrectIdentifiers;
    std::optional<bool> Hyphenation;
    std::optional<KeywordIdSet> HyphenationWords;
    std::optional<bool> SuppressDouble;
    std::optional<bool> SuppressInBody;
    std::optional<TLayout> Layout;
    std::optional<bool> IndentBegin;

    void ApplyTo(TFormatOptions& options) const;
};

// Raised for a command line that cannot be understood.
struct UsageError {
    std::string Message;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The set of ids named by a comma list of hyphenation keywords, such as
// "begin,then,;". Raises UsageError for a word that cannot be chosen.
KeywordIdSet ParseHyphenationWords(const std::string& list);

std::string UsageText();

}  // namespace zandrel::cli
