// Reading sources and writing results for zandrel-fmt.
#pragma once

#include <string>

namespace zandrel::cli {

// The whole of standard input.
std::string ReadStandardInput();

// Writes bytes to standard output; false when the write failed.
bool WriteStandardOutput(const std::string& text);

}  // namespace zandrel::cli
