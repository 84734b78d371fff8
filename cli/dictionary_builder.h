// zandrel-fmt --build-dictionary FILE TREE...: the names the files declare,
// each in the spelling it is declared with, written to FILE as a dictionary
// (in dictionary order, one a line). A name declared with several
// spellings is left out (with --several-spellings written in each), and
// told on standard error with its spellings and where each is declared.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/option_sources.h"

namespace zandrel::cli {

// Reads the files on jobs threads and writes the dictionary; returns the
// exit status.
int BuildDictionary(const std::vector<std::string>& paths, OptionSources& options, const CommandLine& commandLine,
                    unsigned jobs);

}  // namespace zandrel::cli
