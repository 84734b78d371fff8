#include "cli/dictionary_builder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "cli/parallel_batch.h"
#include "cli/spellings_as_declared.h"
#include "platform/ascii_case.h"
#include "platform/exceptions.h"
#include "settings/words_file.h"

namespace zandrel::cli {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 2;

void PrintToStderr(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

bool ListOrder(std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) < 0; }

// Each name declared with several spellings, on a line of its own: every
// spelling with the first place that declares it and how many files more do.
void TellSeveral(const SpellingsAsDeclared& spellings, const std::vector<std::string>& paths, bool written) {
    struct Spelled {
        std::string Place;
        std::size_t Files = 0;
    };
    // By the name in lower case, then by spelling.
    std::map<std::string, std::map<std::string, Spelled>> names;
    for (const SpellingsAsDeclared::Place& place : spellings.PlacesOfSeveral()) {
        Spelled& spelled = names[AsciiLowerCase(std::string(place.Spelling))][std::string(place.Spelling)];
        if (spelled.Files++ == 0) spelled.Place = paths[place.File] + ":" + std::to_string(place.Line);
    }
    for (const auto& [name, spelledSo] : names) {
        std::string line = "zandrel-fmt: warning: " + spelledSo.begin()->first +
                           " is declared with several spellings and " + (written ? "written in each:" : "left out:");
        const char* separator = " ";
        for (const auto& [spelling, spelled] : spelledSo) {
            line += separator + spelling + " (" + spelled.Place;
            if (spelled.Files > 1) line += " and " + std::to_string(spelled.Files - 1) + " more files";
            line += ")";
            separator = ", ";
        }
        PrintToStderr(line);
    }
}

}  // namespace

int BuildDictionary(const std::vector<std::string>& paths, OptionSources& options, const CommandLine& commandLine,
                    unsigned jobs) {
    int status = kDone;
    std::mutex lock;  // of what the readers report
    std::vector<const TFormatOptions*> fileOptions;
    for (const std::string& path : paths) fileOptions.push_back(&options.OptionsFor(path));
    SpellingsAsDeclared spellings(paths.size(), true);
    ReadFirstPass(paths, fileOptions, jobs, spellings, [&](const FileWork& file) {
        const std::lock_guard guard(lock);
        PrintToStderr(file.Path + ": error: " + file.Error);
        status = kFailed;
    });
    spellings.Merge(jobs);

    const DeclaredSpellings& declared = spellings.Declared();
    std::vector<std::string_view> entries;
    for (std::size_t name = 0; name < declared.Count(); ++name) {
        if (!declared.HasSeveral(name)) entries.push_back(declared.SpellingsOf(name).front());
        else if (commandLine.SeveralSpellings)
            for (const std::string_view spelling : declared.SpellingsOf(name)) entries.push_back(spelling);
    }
    std::stable_sort(entries.begin(), entries.end(), ListOrder);
    if (!commandLine.Quiet) TellSeveral(spellings, paths, commandLine.SeveralSpellings);
    const std::string& target = *commandLine.BuildDictionaryPath;
    try {
        WriteDictionaryFile(target, entries);
    } catch (const Exception& error) {
        PrintToStderr(target + ": error: " + error.Message());
        return kFailed;
    }
    return status;
}

}  // namespace zandrel::cli
