// zandrel-fmt --lsp: a language server on standard input and output. It
// formats the documents an editor holds, whole or in line ranges, each with
// the project settings found from its path, and shows the run's warnings.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace zandrel::cli {

// Serves until the client's "exit" or the end of input; returns the exit
// status: 0 when a shutdown request came first, 1 otherwise.
int RunLanguageServer(const CommandLine& commandLine, const std::string& executablePath);

}  // namespace zandrel::cli
