// zandrel-fmt: the command-line front end of the formatting engine.
#include <cstdio>

#include "cli/command_line.h"
#include "cli/format_session.h"
#include "cli/lsp_server.h"
#include "platform/executable_path.h"

int main(int argc, char** argv) {
    using namespace zandrel::cli;
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine commandLine;
    try {
        commandLine = ParseCommandLine(args);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "zandrel-fmt: %s\nTry 'zandrel-fmt --help'.\n", error.Message.c_str());
        return 2;
    }
    if (commandLine.ShowHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (commandLine.ShowVersion) {
        std::puts("zandrel-fmt " ZANDREL_VERSION);
        return 0;
    }
    const std::string executablePath = zandrel::ExecutablePath(argc > 0 ? argv[0] : "zandrel-fmt");
    if (commandLine.LanguageServer) return RunLanguageServer(commandLine, executablePath);
    FormatSession session(commandLine, executablePath);
    return session.Run();
}
