// zandrel-fmt: the command-line front end of the formatting engine.
#include <cstdio>
#include <new>

#include "cli/command_line.h"
#include "cli/format_session.h"
#include "cli/lsp_server.h"
#include "platform/exceptions.h"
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
    try {
        if (commandLine.LanguageServer) return RunLanguageServer(commandLine, executablePath);
        FormatSession session(commandLine, executablePath);
        return session.Run();
    } catch (const zandrel::EFileRefused& refusal) {
        std::fprintf(stderr, "%s: error: %s\n", refusal.Path().c_str(), refusal.Reason().c_str());
    } catch (const std::bad_alloc&) {
        std::fputs("zandrel-fmt: error: Out of memory\n", stderr);
    }
    return kFailed;
}
