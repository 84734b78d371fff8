// The files installed with the program, under share/zandrel of its prefix:
// the help file, the shipped dictionary.
#pragma once

#include <string>

namespace zandrel {

// The file name beside the executable (a build tree, a copied program),
// else in share/zandrel of the prefix the executable is installed in (the
// folder above its own), else in dataDirectory, the prefix's share/zandrel
// configured when building; the empty string when none exists.
std::string FindDataFile(const std::string& name, const std::string& executablePath, const std::string& dataDirectory);

}  // namespace zandrel
