// Where the desktop program finds its files, and what it was started with.
// The program derives everything from its executable; tests point each
// path at a directory of their own.
#pragma once

#include <string>
#include <vector>

namespace zandrel {

struct StartupConfig {
    std::string ExecutablePath;
    std::string SettingsFile;       // the options and the main window's placement
    std::string DictionaryFile;     // words.lst, which need not exist yet
    std::string HelpDataDirectory;  // where the help file lies when not beside the executable
    std::vector<std::string> Arguments;  // the file names of the command line, as typed
};

// The configuration of a program started as argv[0] with arguments.
StartupConfig DefaultStartupConfig(const std::string& executablePath, std::vector<std::string> arguments);

}  // namespace zandrel
