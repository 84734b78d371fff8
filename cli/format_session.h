// One call of zandrel-fmt: the files in the order given, sharing one
// identifier dictionary and one list of used units, as a desktop session does.
#pragma once

#include <string>

#include "cli/command_line.h"
#include "engine/normalizer.h"

namespace zandrel::cli {

class FormatSession {
public:
    FormatSession(const CommandLine& commandLine, std::string executablePath);

    // Formats every path of the command line; returns the exit status.
    int Run();

private:
    void LoadDictionary();
    void SaveDictionary();
    void FormatPath(const std::string& path);
    void ReportWarnings(const std::string& path);
    void WriteResult(const std::string& path);
    void ReportError(const std::string& path, const std::string& message);

    const CommandLine& commandLine_;
    std::string dictionaryPath_;
    TFormatOptions options_;
    IdentifierDictionary dictionary_;
    UsedUnitList usedUnits_;
    TStringList output_;
    TStringList runWarnings_;
    int status_ = 0;
};

}  // namespace zandrel::cli
