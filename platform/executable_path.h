// Where the running program lies; the dictionary and the settings file are
// named after it.
#pragma once

#include <string>

namespace zandrel {

// The full path of the running executable, or fallback when it is unknown.
std::string ExecutablePath(const std::string& fallback);

}  // namespace zandrel
