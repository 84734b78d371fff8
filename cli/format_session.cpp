#include "cli/format_session.h"

#include <cstdio>

#include "cli/source_text.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "settings/words_file.h"
#include "textview/line_store.h"
#include "workspace/naming.h"

namespace zandrel::cli {
namespace {

constexpr const char* kStandardInput = "-";

void PrintToStderr(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// "Unexpected reserved word ELSE. Line 12" as "PATH:12: warning: Unexpected reserved word ELSE".
std::string CompilerStyleWarning(const std::string& path, const std::string& warning) {
    static const std::string kLineMark = ". Line ";
    const std::size_t mark = warning.rfind(kLineMark);
    if (mark == std::string::npos) return path + ": warning: " + warning;
    return path + ":" + warning.substr(mark + kLineMark.size()) + ": warning: " + warning.substr(0, mark);
}

}  // namespace

FormatSession::FormatSession(const CommandLine& commandLine, std::string executablePath)
    : commandLine_(commandLine),
      dictionaryPath_(commandLine.DictionaryPath ? *commandLine.DictionaryPath : DictionaryPath(executablePath)),
      options_(DefaultOptions()) {
    commandLine_.ApplyTo(options_);
}

int FormatSession::Run() {
    LoadDictionary();
    std::vector<std::string> paths = commandLine_.Paths;
    if (paths.empty()) paths.push_back(kStandardInput);
    for (const std::string& path : paths) FormatPath(path);
    if (commandLine_.ListUses)
        for (const std::string& name : usedUnits_.Names()) PrintToStderr(name);
    if (commandLine_.SaveDictionary) SaveDictionary();
    return status_;
}

void FormatSession::LoadDictionary() {
    try {
        zandrel::LoadDictionary(dictionaryPath_, dictionary_);
    } catch (const Exception& error) {
        PrintToStderr("zandrel-fmt: warning: " + error.Message() + "; starting with an empty dictionary");
    }
}

void FormatSession::SaveDictionary() {
    try {
        zandrel::SaveDictionary(dictionaryPath_, dictionary_);
    } catch (const Exception& error) {
        ReportError(dictionaryPath_, error.Message());
    }
}

void FormatSession::FormatPath(const std::string& path) {
    TBigTextStore source;
    try {
        if (path == kStandardInput) source.LoadFromText(ReadStandardInput());
        else source.LoadFromFile(path);
    } catch (const Exception& error) {
        ReportError(path, error.Message());
        return;
    }
    NormalizeSource(source, EngineLists{output_, dictionary_, usedUnits_, runWarnings_}, options_);
    ReportWarnings(path);
    WriteResult(path);
}

void FormatSession::ReportWarnings(const std::string& path) {
    for (const std::string& warning : runWarnings_) PrintToStderr(CompilerStyleWarning(path, warning));
}

void FormatSession::WriteResult(const std::string& path) {
    const std::string text = output_.Text();
    if (commandLine_.ToStdout || path == kStandardInput) {
        if (!WriteStandardOutput(text)) ReportError("<stdout>", "write failed");
        return;
    }
    const std::string target = NewFileName(path);
    // An input that already has its ".new" name would be overwritten: keep
    // it under its backup name first, and write nothing if that fails.
    if (target == path && !MoveToBackup(path)) {
        ReportError(path, "Cannot make a backup of " + path);
        return;
    }
    try {
        WriteFileAtomically(target, text);
    } catch (const EInOutError& error) {
        ReportError(target, error.Message());
    }
}

void FormatSession::ReportError(const std::string& path, const std::string& message) {
    PrintToStderr(path + ": error: " + message);
    status_ = 2;
}

}  // namespace zandrel::cli
