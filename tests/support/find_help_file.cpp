// Prints the help file that the desktop program at the given path shows,
// found as the program finds it; exit status 1 when it finds none. The
// install tests ask it about the installed executables.
#include <iostream>
#include <string>

#include "platform/help_file.h"
#include "workspace/startup_config.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: find_help_file EXECUTABLE\n";
        return 2;
    }
    const zandrel::StartupConfig config = zandrel::DefaultStartupConfig(argv[1], {});
    const std::string found = zandrel::FindHelpFile(config.ExecutablePath, config.HelpDataDirectory);
    std::cout << found << '\n';
    return found.empty() ? 1 : 0;
}
