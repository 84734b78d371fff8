// One call of zandrel-fmt: the files in the order given, sharing one
// identifier dictionary and one list of used units, as a desktop session does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/batch_formatter.h"
#include "cli/call_declarations.h"
#include "cli/check_cache.h"
#include "cli/command_line.h"
#include "cli/option_sources.h"
#include "engine/normalizer.h"
#include "results/result_writer.h"

namespace zandrel::cli {

class ProgressBar;

// The exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kChangesFound = 1;
inline constexpr int kFailed = 2;

class FormatSession {
public:
    FormatSession(const CommandLine& commandLine, std::string executablePath);

    // Formats every path of the command line; returns the exit status.
    int Run();

private:
    // Each false when the call cannot go on.
    bool SettingsReadable(const std::vector<std::string>& paths);
    bool PrepareDictionary(const std::vector<std::string>& paths, FileWork& single);
    bool CorrectsIdentifiers(const std::vector<std::string>& paths);
    bool SavingRefused(const std::vector<std::string>& paths);
    bool PrepareDeclarations(const std::vector<std::string>& paths, FileWork& single);
    bool LoadDictionary(const std::vector<std::string_view>* words);
    void FormatBatch(const std::vector<std::string>& paths, const TFormatOptions& options, ProgressBar& progress,
                     FileWork* read, bool batchesFollow);
    void SaveDictionary();
    std::vector<std::string> CollectPaths();
    void Deliver(FileWork& file, const TFormatOptions& options);
    void WriteResult(const FileWork& file, std::string_view text, const TFormatOptions& options);
    void CompareResult(const FileWork& file);
    const std::string& NamedPath(const std::string& path) const;
    void Print(std::string_view text);
    void Warn(const std::string& text);
    void ReportError(const std::string& path, const std::string& message);

    const CommandLine& commandLine_;
    const std::string executablePath_;
    std::string dictionaryPath_;
    OptionSources options_;
    IdentifierDictionary dictionary_;          // the classic layout's
    std::unique_ptr<CallDeclarations> declared_;  // for the files that spell identifiers as declared
    std::unique_ptr<CheckCache> cache_;  // read once a batch uses it
    UsedUnitList usedUnits_;
    ResultWriter writer_;
    int status_ = kDone;
};

}  // namespace zandrel::cli
