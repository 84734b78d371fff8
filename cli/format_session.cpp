#include "cli/format_session.h"

#include <cstdio>
#include <set>
#include <string_view>
#include <thread>

#include "cli/line_ends.h"
#include "cli/dictionary_builder.h"
#include "cli/progress_bar.h"
#include "cli/source_files.h"
#include "cli/source_text.h"
#include "cli/unified_diff.h"
#include "engine/source_words.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "results/naming.h"
#include "results/result_writer.h"
#include "settings/words_file.h"

namespace zandrel::cli {
namespace {

constexpr const char* kStandardInput = "-";
constexpr const char* kStandardInputDevice = "/dev/stdin";

// A result always ends its last line; its source may not have.
FinalLineEnds FinalLineEndsOf(const FileWork& file) { return FinalLineEnds{LastLineEnded(file.Text), true}; }

// The same for every path to one file: its device and inode; a path to
// nothing stands for itself.
std::string FileKey(const std::string& path) {
    const std::optional<FileIdentity> identity = path == kStandardInput ? std::nullopt : IdentityOf(path);
    if (!identity) return "path:" + path;
    return std::to_string(identity->Device) + ":" + std::to_string(identity->Inode);
}

void PrintToStderr(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// "Unexpected reserved word ELSE. Line 12" as "PATH:12: warning: Unexpected reserved word ELSE".
std::string CompilerStyleWarning(const std::string& path, std::string_view warning) {
    const RunWarningParts parts = SplitRunWarning(warning);
    const std::string place = parts.Line == 0 ? path : path + ":" + std::to_string(parts.Line);
    return place + ": warning: " + std::string(parts.Message);
}

// The one file of a call is read once, for all that looks at it before it
// is formatted.
void ReadOnce(const std::string& path, FileWork& single) {
    if (!single.Path.empty()) return;
    single.Path = path;
    ReadSource(single);
}

FileWork* ReadAhead(FileWork& single) { return single.Path.empty() ? nullptr : &single; }

unsigned JobCount(unsigned requested) {
    if (requested != 0) return requested;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

}  // namespace

FormatSession::FormatSession(const CommandLine& commandLine, std::string executablePath)
    : commandLine_(commandLine),
      executablePath_(executablePath),
      dictionaryPath_(commandLine.DictionaryPath ? *commandLine.DictionaryPath : DictionaryPath(executablePath)),
      options_(commandLine) {}

int FormatSession::Run() {
    const std::vector<std::string> paths = CollectPaths();
    if (!SettingsReadable(paths)) return status_;
    if (!commandLine_.Lines.empty() && paths.size() != 1) {
        ReportError(commandLine_.Paths.front(), "--lines applies to one file, not a directory");
        return status_;
    }
    const unsigned jobs = JobCount(commandLine_.Jobs);
    if (commandLine_.BuildDictionaryPath) return BuildDictionary(paths, options_, commandLine_, jobs);
    if (SavingRefused(paths)) return kFailed;
    FileWork single;  // read ahead, for a call of one file
    if (!PrepareDictionary(paths, single) || !PrepareDeclarations(paths, single))
        return status_;
    const bool showProgress = !commandLine_.Quiet && paths.size() > 1 && ProgressBar::StandardErrorIsTerminal();
    ProgressBar progress(paths.size(), showProgress);
    // Files next to each other that take the same options are one batch;
    // the batches follow one another in the order of the paths.
    for (std::size_t first = 0; first < paths.size();) {
        const TFormatOptions& options = options_.OptionsFor(NamedPath(paths[first]));
        std::size_t end = first + 1;
        while (end < paths.size() && &options_.OptionsFor(NamedPath(paths[end])) == &options) ++end;
        FormatBatch({paths.begin() + first, paths.begin() + end}, options, progress, ReadAhead(single),
                    end < paths.size());
        first = end;
    }
    progress.Finish();
    if (cache_) cache_->Save();

    if (commandLine_.ListUses)
        for (const std::string& name : usedUnits_.Names()) PrintToStderr(name);
    if (commandLine_.SaveDictionary) SaveDictionary();
    return status_;
}

void FormatSession::FormatBatch(const std::vector<std::string>& paths, const TFormatOptions& options,
                                ProgressBar& progress, FileWork* read, bool batchesFollow) {
    BatchFormatter formatter(options, commandLine_.SinglePass, JobCount(commandLine_.Jobs), dictionary_,
                             [&progress](const std::string& path) { progress.Advance(path); });
    formatter.SetLineRanges(commandLine_.Lines);
    formatter.SetDictionaryNeededAfter(batchesFollow || commandLine_.SaveDictionary);
    const bool asDeclared = SpellsAsDeclared(options);
    if (asDeclared) formatter.SetReadBefore(&declared_->Spellings());
    formatter.SetPrepare([this](FileWork& file) {
        MakeResult(file, commandLine_.Eol, commandLine_.Output);
        KeepOnlyWhatDeliveryReads(file, commandLine_.Output);
    });
    std::unique_ptr<BatchCache> cached;
    if (read == nullptr && CacheApplies(commandLine_, options)) {
        if (!cache_) cache_ = std::make_unique<CheckCache>(CheckCache::DefaultPath());
        const std::uint64_t declared = asDeclared ? declared_->Fingerprint() : 0;
        cached = std::make_unique<BatchCache>(*cache_, paths, options, commandLine_, dictionary_,
                                              asDeclared ? &declared : nullptr);
        formatter.SetPassOver(cached->PassOver());
    }
    formatter.FormatAll(
        paths,
        [this, &progress, &options, &cached](FileWork& file) {
            progress.Clear();
            Deliver(file, options);
            if (cached) cached->Learn(file);
        },
        read);
}

std::vector<std::string> FormatSession::CollectPaths() {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    // Each file once, however many paths lead to it: a second run over it
    // would take the first one's result for the original.
    const auto add = [&](std::string path) {
        if (seen.insert(FileKey(path)).second) {
            writer_.AddSource(path);
            paths.push_back(std::move(path));
        }
    };
    for (const std::string& path : commandLine_.Paths) {
        if (path == kStandardInput || path == kStandardInputDevice) {
            add(kStandardInput);
        } else if (DirectoryExists(path)) {
            const auto unreadable = [this](const std::string& folder, const std::string& reason) {
                ReportError(folder, reason + "; not searched");
            };
            for (std::string& found : FindSourceFiles(path, unreadable)) add(std::move(found));
        } else {
            // A named link stands for the file it leads to, which is then
            // formatted and backed up in its own folder.
            add(FollowLinks(path));
        }
    }
    if (commandLine_.Paths.empty()) paths.push_back(kStandardInput);
    return paths;
}

// A settings file named on the command line may be any file there is to
// read, "/dev/null" for none. One that cannot be read, named or found beside
// a file, ends the call before any file is touched: the files would be
// formatted with other options than the ones chosen.
bool FormatSession::SettingsReadable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (const std::optional<UnreadableSettings> unreadable = options_.CheckSettingsOf(NamedPath(path))) {
            ReportError(unreadable->File, unreadable->Reason);
            return false;
        }
    }
    return true;
}

// The dictionary is read only when a file's identifiers are corrected, or
// it is to be saved; for one file (an editor's call, most often) only the
// entries of the file's own words, which are all it can look up.
bool FormatSession::PrepareDictionary(const std::vector<std::string>& paths, FileWork& single) {
    if (!commandLine_.SaveDictionary && !CorrectsIdentifiers(paths)) return true;
    if (commandLine_.SaveDictionary || paths.size() != 1) return LoadDictionary(nullptr);
    ReadOnce(paths.front(), single);
    std::vector<std::string_view> words;
    CollectSourceWords(single.Lines, words);
    return LoadDictionary(&words);
}

// Only the classic way of spelling reads the session's dictionary.
bool FormatSession::CorrectsIdentifiers(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const TFormatOptions& options = options_.OptionsFor(NamedPath(path));
        if (options.CorrectIdentifiers && !SpellsAsDeclared(options)) return true;
    }
    return false;
}

// A dictionary grown by runs belongs to the classic way of spelling; where
// identifiers take their declared spelling nothing is picked up, and a
// dictionary is made from declarations instead.
bool FormatSession::SavingRefused(const std::vector<std::string>& paths) {
    if (!commandLine_.SaveDictionary) return false;
    for (const std::string& path : paths) {
        if (!SpellsAsDeclared(options_.OptionsFor(NamedPath(path)))) continue;
        PrintToStderr("zandrel-fmt: --save-dictionary saves what the classic layout picks up; in the modern layout "
                      "identifiers take their declared spelling, and --build-dictionary FILE TREE... writes the "
                      "spellings a tree declares\nTry 'zandrel-fmt --help'.");
        return true;
    }
    return false;
}

// The declarations of every file that spells identifiers as declared, read
// before any file is formatted; for the one file of a call (an editor's,
// most often) only the dictionaries' entries of its own words.
bool FormatSession::PrepareDeclarations(const std::vector<std::string>& paths, FileWork& single) {
    std::vector<std::string> named;
    std::vector<const TFormatOptions*> options(paths.size(), nullptr);
    bool any = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        named.push_back(NamedPath(paths[i]));
        const TFormatOptions& fileOptions = options_.OptionsFor(named.back());
        if (SpellsAsDeclared(fileOptions)) options[i] = &fileOptions, any = true;
    }
    if (!any) return true;
    if (paths.size() == 1) ReadOnce(paths.front(), single);
    declared_ = std::make_unique<CallDeclarations>(commandLine_, options_, executablePath_,
                                                   [this](const std::string& message) { Warn(message); });
    try {
        declared_->Read(paths, named, options, JobCount(commandLine_.Jobs), ReadAhead(single));
    } catch (const EOutOfMemory& error) {
        ReportError(error.Path(), error.Reason());
        return false;
    }
    return true;
}

// All of it, or only the entries of words.
bool FormatSession::LoadDictionary(const std::vector<std::string_view>* words) {
    try {
        const DictionaryLoad load = words != nullptr ? LoadDictionaryFor(dictionaryPath_, *words, dictionary_)
                                                     : zandrel::LoadDictionary(dictionaryPath_, dictionary_);
        if (load.NulLine != 0) Warn(dictionaryPath_ + ": warning: " + NulByteWarning(load.NulLine));
    } catch (const EOutOfMemory& error) {
        // A part of the dictionary would give other results than the whole.
        ReportError(error.Path(), error.Reason());
        return false;
    } catch (const Exception& error) {
        Warn("zandrel-fmt: warning: " + error.Message() + "; starting with an empty dictionary");
    }
    return true;
}

void FormatSession::SaveDictionary() {
    try {
        zandrel::SaveDictionary(dictionaryPath_, dictionary_);
    } catch (const EFileRefused& refusal) {
        ReportError(refusal.Path(), refusal.Reason());
    } catch (const Exception& error) {
        ReportError(dictionaryPath_, error.Message());
    }
}

void FormatSession::Deliver(FileWork& file, const TFormatOptions& options) {
    const std::string& path = NamedPath(file.Path);
    if (!file.Error.empty()) {
        ReportError(path, file.Error);
        return;
    }
    const FormatOutcome& outcome = file.Outcome;
    for (const std::string_view warning : outcome.Warnings) Warn(CompilerStyleWarning(path, warning));
    for (const std::string& name : outcome.UsedUnits) usedUnits_.AddIfMissing(name);
    if (!outcome.Settled) Warn(path + ": warning: formatting does not settle");
    if (!outcome.Verification.Same) {
        // Never written: a result whose tokens differ from the source's
        // would change the program.
        PrintToStderr(path + ":" + std::to_string(outcome.Verification.InputLine) +
                      ": error: result differs from the source");
        status_ = kFailed;
        return;
    }
    MakeResult(file, commandLine_.Eol, commandLine_.Output);  // where the file was formatted, in a parallel run
    const std::string_view text = ResultText(file);
    switch (commandLine_.Output) {
    case OutputMode::Check:
    case OutputMode::Diff: CompareResult(file); break;
    case OutputMode::Stdout: Print(text); break;
    case OutputMode::Default:
    case OutputMode::InPlace:
        if (file.Path == kStandardInput) Print(text);
        else WriteResult(file, text, options);
        break;
    }
}

void FormatSession::CompareResult(const FileWork& file) {
    if (!file.Result.Changed) return;
    const std::string& path = NamedPath(file.Path);
    if (status_ == kDone) status_ = kChangesFound;
    if (commandLine_.Output == OutputMode::Check) {
        Print(path + "\n");
        return;
    }
    const std::vector<std::string> source(file.Lines.begin(), file.Lines.end());
    const std::string diff =
        UnifiedDiff(source, file.Outcome.Output.Items(), path, path + " (normalized)", 3, FinalLineEndsOf(file));
    if (diff.empty()) PrintToStderr(path + ": only the line ends would change");
    else Print(diff);
}

// Replace mode writes over the source, the ".new" way beside it; either way
// nothing is overwritten that could not first be kept under its backup name
// (unless backups are off), and no name of another file of the call is taken.
void FormatSession::WriteResult(const FileWork& file, std::string_view text, const TFormatOptions& options) {
    const bool inPlace = commandLine_.Output == OutputMode::InPlace || options.Replace;
    ResultPlacement placement;
    placement.Target = inPlace ? file.Path : NewFileName(file.Path);
    const bool overSource = placement.Target == file.Path;
    if (overSource) {
        placement.KeepBackup = options.Backup;
        placement.AsRead = file.Identity;
    }
    writer_.ClearLeftoversBeside(placement.Target);
    if (overSource && !file.Result.Changed) return;  // nothing would change
    try {
        if (auto result = writer_.Stage(file.Path, text, std::move(placement))) result->Commit();
    } catch (const EResultRefused& refusal) {
        ReportError(refusal.Path(), refusal.Reason());
    } catch (const EInOutError& error) {
        ReportError(error.Path(), error.Message());
    }
}

// Standard input is formatted, and named, as the file --stdin-filepath gives.
const std::string& FormatSession::NamedPath(const std::string& path) const {
    return path == kStandardInput && commandLine_.StdinFilepath ? *commandLine_.StdinFilepath : path;
}

// A listing, a diff or a result cut short is as much a failure as a file
// that could not be written.
void FormatSession::Print(std::string_view text) {
    if (!WriteStandardOutput(text)) ReportError("<stdout>", "write failed");
}

void FormatSession::Warn(const std::string& text) {
    if (!commandLine_.Quiet) PrintToStderr(text);
}

void FormatSession::ReportError(const std::string& path, const std::string& message) {
    PrintToStderr(path + ": error: " + message);
    status_ = kFailed;
}

}  // namespace zandrel::cli
