#include "cli/command_line.h"

#include <charconv>

#include "engine/reserved_words.h"
#include "platform/ascii_case.h"

namespace zandrel::cli {
namespace {

// A flag that takes a value: "--flag VALUE" or "--flag=VALUE".
struct ArgumentReader {
    const std::vector<std::string>& args;
    std::size_t index = 0;

    bool TakeValue(const std::string& arg, const std::string& flag, std::string& value) {
        if (arg == flag) {
            if (index + 1 >= args.size()) throw UsageError{flag + " needs a value"};
            value = args[++index];
            return true;
        }
        if (arg.rfind(flag + "=", 0) == 0) {
            value = arg.substr(flag.size() + 1);
            return true;
        }
        return false;
    }
};

std::int32_t ParseStep(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw UsageError{"--step takes a whole number from 0 up, not '" + text + "'"};
    return value;
}

std::uint8_t ParseKeywordCase(const std::string& text) {
    const std::string name = AsciiLowerCase(text);
    if (name == "none") return CaseNone;
    if (name == "lower") return CaseLower;
    if (name == "upper") return CaseUpper;
    if (name == "title") return CaseTitle;
    throw UsageError{"--keyword-case takes none, lower, upper or title, not '" + text + "'"};
}

TLayout ParseLayout(const std::string& text) {
    const std::string name = AsciiLowerCase(text);
    if (name == "classic") return TLayout::Classic;
    if (name == "modern") return TLayout::Modern;
    throw UsageError{"--layout takes classic or modern, not '" + text + "'"};
}

EolMode ParseEol(const std::string& text) {
    if (text == "keep") return EolMode::Keep;
    if (text == "crlf") return EolMode::CrLf;
    if (text == "lf") return EolMode::Lf;
    throw UsageError{"--eol takes keep, crlf or lf, not '" + text + "'"};
}

unsigned ParseJobs(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 1024)
        throw UsageError{"-j takes a number of jobs from 1 to 1024, not '" + text + "'"};
    return value;
}

// "A:B", lines A to B counted from 1, both included.
LineRange ParseLineRange(const std::string& text) {
    const std::string usage = "--lines takes FIRST:LAST, line numbers from 1 with FIRST <= LAST, not '" + text + "'";
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) throw UsageError{usage};
    LineRange range{0, 0};
    const char* const end = text.data() + text.size();
    const auto [firstEnd, firstError] = std::from_chars(text.data(), text.data() + colon, range.First);
    const auto [lastEnd, lastError] = std::from_chars(text.data() + colon + 1, end, range.Last);
    if (firstError != std::errc() || firstEnd != text.data() + colon || lastError != std::errc() || lastEnd != end ||
        range.First < 1 || range.Last < range.First)
        throw UsageError{usage};
    return range;
}

bool ParseSwitch(const std::string& arg, const char* name, std::optional<bool>& target) {
    if (arg == std::string("--") + name) target = true;
    else if (arg == std::string("--no-") + name) target = false;
    else return false;
    return true;
}

}  // namespace

KeywordIdSet ParseHyphenationWords(const std::string& list) {
    KeywordIdSet chosen;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        // A ";" is itself a candidate, so only a comma separates words.
        if (comma == std::string::npos) comma = list.size();
        const std::string word = list.substr(start, comma - start);
        if (!word.empty()) {
            const int wordId = LookupReservedWord(word);
            bool offered = false;
            for (std::uint8_t candidate : HyphenationCandidates) offered = offered || candidate == wordId;
            if (!offered) throw UsageError{"'" + word + "' cannot be chosen for hyphenation"};
            chosen.set(static_cast<std::size_t>(wordId));
        }
        start = comma + 1;
    }
    return chosen;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    ArgumentReader reader{args};
    bool onlyPaths = false;
    for (; reader.index < args.size(); ++reader.index) {
        const std::string& arg = args[reader.index];
        std::string value;
        if (onlyPaths || arg == "-" || arg.empty() || arg[0] != '-') {
            line.Paths.push_back(arg);
        } else if (arg == "--") {
            onlyPaths = true;
        } else if (arg == "--help" || arg == "-h") {
            line.ShowHelp = true;
        } else if (arg == "--version") {
            line.ShowVersion = true;
        } else if (arg == "--lsp") {
            line.LanguageServer = true;
        } else if (arg == "--stdout") {
            line.Output = OutputMode::Stdout;
        } else if (arg == "--in-place") {
            line.Output = OutputMode::InPlace;
        } else if (arg == "--check") {
            line.Output = OutputMode::Check;
        } else if (arg == "--diff") {
            line.Output = OutputMode::Diff;
        } else if (arg == "--single-pass") {
            line.SinglePass = true;
        } else if (arg == "-q" || arg == "--quiet") {
            line.Quiet = true;
        } else if (reader.TakeValue(arg, "--settings", value)) {
            line.SettingsPath = value;
        } else if (reader.TakeValue(arg, "--eol", value)) {
            line.Eol = ParseEol(value);
        } else if (reader.TakeValue(arg, "-j", value) || reader.TakeValue(arg, "--jobs", value)) {
            line.Jobs = ParseJobs(value);
        } else if (arg.size() > 2 && arg.rfind("-j", 0) == 0) {
            line.Jobs = ParseJobs(arg.substr(2));
        } else if (arg == "--save-dictionary") {
            line.SaveDictionary = true;
        } else if (arg == "--uses") {
            line.ListUses = true;
        } else if (reader.TakeValue(arg, "--build-dictionary", value)) {
            line.BuildDictionaryPath = value;
        } else if (arg == "--several-spellings") {
            line.SeveralSpellings = true;
        } else if (reader.TakeValue(arg, "--dictionary", value)) {
            line.DictionaryPath = value;
        } else if (reader.TakeValue(arg, "--stdin-filepath", value)) {
            line.StdinFilepath = value;
        } else if (reader.TakeValue(arg, "--lines", value)) {
            line.Lines.push_back(ParseLineRange(value));
        } else if (reader.TakeValue(arg, "--step", value)) {
            line.Step = ParseStep(value);
        } else if (reader.TakeValue(arg, "--keyword-case", value)) {
            line.WordsCorrecting = ParseKeywordCase(value);
        } else if (reader.TakeValue(arg, "--layout", value)) {
            line.Layout = ParseLayout(value);
        } else if (arg == "--hyphenation") {
            line.Hyphenation = true;
        } else if (arg.rfind("--hyphenation=", 0) == 0) {
            line.Hyphenation = true;
            line.HyphenationWords = ParseHyphenationWords(arg.substr(14));
        } else if (arg == "--no-hyphenation") {
            line.Hyphenation = false;
        } else if (ParseSwitch(arg, "identifiers", line.CorrectIdentifiers) ||
                   ParseSwitch(arg, "suppress-double", line.SuppressDouble) ||
                   ParseSwitch(arg, "suppress-in-body", line.SuppressInBody) ||
                   ParseSwitch(arg, "indent-begin", line.IndentBegin) || ParseSwitch(arg, "backup", line.Backup) ||
                   ParseSwitch(arg, "cache", line.Cache)) {
        } else {
            throw UsageError{"unknown option '" + arg + "'"};
        }
    }
    if (line.LanguageServer && (!line.Paths.empty() || !line.Lines.empty() || line.StdinFilepath))
        throw UsageError{"--lsp takes its documents from the editor; no file, --lines or --stdin-filepath"};
    if (!line.Lines.empty() && line.Paths.size() > 1) throw UsageError{"--lines applies to one file only"};
    if (line.StdinFilepath && (line.Paths.size() > 1 || (line.Paths.size() == 1 && line.Paths[0] != "-")))
        throw UsageError{"--stdin-filepath formats standard input; no other file can be given"};
    if (line.SeveralSpellings && !line.BuildDictionaryPath)
        throw UsageError{"--several-spellings goes with --build-dictionary"};
    if (line.BuildDictionaryPath) {
        if (line.Paths.empty()) throw UsageError{"--build-dictionary needs the files or trees to read"};
        if (line.LanguageServer || line.SaveDictionary || !line.Lines.empty() || line.StdinFilepath)
            throw UsageError{"--build-dictionary only reads declarations; no --lsp, --save-dictionary, --lines or "
                             "--stdin-filepath"};
    }
    return line;
}

void CommandLine::ApplyTo(TFormatOptions& options) const {
    if (Step) options.Step = *Step;
    if (WordsCorrecting) options.WordsCorrecting = *WordsCorrecting;
    if (CorrectIdentifiers) options.CorrectIdentifiers = *CorrectIdentifiers;
    if (Hyphenation) options.Hyphenation = *Hyphenation;
    if (HyphenationWords) options.HyphenationWords = *HyphenationWords;
    if (SuppressDouble) options.SuppressDouble = *SuppressDouble;
    if (SuppressInBody) options.SuppressInBody = *SuppressInBody;
    if (Layout) options.Layout = *Layout;
    if (IndentBegin) options.IndentBegin = *IndentBegin;
    if (Backup) options.Backup = *Backup;
    if (Cache) options.Cache = *Cache;
}

std::string UsageText() {
    return R"(Usage: zandrel-fmt [OPTION]... [FILE|DIRECTORY]...
Normalizes Object Pascal sources: indentation, spacing, letter case.

A directory is searched for *.pas *.pp *.dpr *.lpr *.dpk *.inc files. With no
FILE, or when FILE is -, formats standard input to standard output. Results
go beside each file as NAME.new, or, with Replace on in the settings, in
place of the file, which is kept under its backup name (UNIT1.~PA). A file
whose result is its own text is not written again.

Options come from the flags below; else from the file named by --settings;
else from the nearest .zandrel.ini in the file's directory or one above it
(for standard input: above the working directory); else from the defaults.

Output:
  --in-place               replace each file, keeping a backup
  --no-backup              keep no backup of the files replaced (also
                           Backup=0); --backup keeps one whatever the
                           settings say
  --cache                  pass over files a --check or --in-place found
                           formatted before, while they and everything their
                           result depends on are unchanged (also Cache=1);
                           --no-cache checks every file
  --stdout                 print the results instead of writing them
  --check                  write nothing; list the files that would change
  --diff                   write nothing; print the changes as a unified diff
  --eol keep|crlf|lf       line ends of written results (default: keep the
                           file's own)
  --stdin-filepath PATH    format standard input as the file PATH: with its
                           .zandrel.ini, and named PATH in messages; PATH
                           is neither read nor written
  --lines FIRST:LAST       change only these lines (counted from 1); the
                           others come back as written; may be repeated;
                           for one file only
  --single-pass            format once; by default a result is formatted
                           again until it no longer changes
  -j N, --jobs N           format N files at a time (default: one per core)
  -q, --quiet              no progress bar and no warnings
  --uses                   list the units of all uses clauses on standard error

Settings and dictionary:
  --settings FILE          the settings file for every file, instead of the
                           projects' .zandrel.ini files
  --dictionary FILE        identifier dictionary: in the classic layout the
                           one the files share (default: words.lst beside
                           the program); in the modern layout one more
                           dictionary of declared spellings
  --save-dictionary        classic layout: write the grown dictionary back
  --build-dictionary FILE  format nothing: write the names the files and
                           trees given declare, each in its declared
                           spelling, to the dictionary FILE; a name declared
                           with several spellings is left out
  --several-spellings      with --build-dictionary, write such a name in
                           each of its spellings: where the dictionary is
                           read it keeps them, as in the tree, and a file
                           formatted alone gets the tree's result

Formatting (each overrides the settings files):
  --layout classic|modern  the layout rules (default: modern)
  --indent-begin, --no-indent-begin
                           in the modern layout, a begin or try that a
                           statement owns one step in from it (default: off)
  --step N                 indentation step in columns
  --keyword-case CASE      reserved words in none, lower, upper or title case
  --identifiers, --no-identifiers
                           give identifiers one spelling each: in the modern
                           layout the one they are declared with, in the
                           classic one the dictionary's
  --hyphenation[=WORDS]    end lines after the chosen keywords, a comma list
                           such as begin,then,; (default: the usual choice)
  --no-hyphenation
  --suppress-double, --no-suppress-double
                           drop the second of two empty lines
  --suppress-in-body, --no-suppress-in-body
                           drop empty lines inside statement bodies

Editors:
  --lsp                    serve the Language Server Protocol on standard
                           input and output: formatting of whole documents
                           and of line ranges, warnings as diagnostics

  -h, --help               show this help
  --version                show the version

Exit status: 0 done; 1 --check or --diff found changes; 2 a usage error, or a
file that could not be read, verified or written (the other files are still
processed).
)";
}

}  // namespace zandrel::cli
