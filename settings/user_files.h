// Where the user's own files live: the configuration and data directories
// of the base-directory rules, and the identifier dictionary.
#pragma once

#include <string>

namespace zandrel {

// $HOME, else the user's entry in the password file; empty when neither.
std::string HomeDirectory();
// $XDG_CONFIG_HOME when it is absolute, else ~/.config.
std::string ConfigurationDirectory();
// $XDG_DATA_HOME when it is absolute, else ~/.local/share.
std::string DataDirectory();
// $XDG_CACHE_HOME when it is absolute, else ~/.cache.
std::string CacheDirectory();

// Makes the missing directories above fileName, private to the user. A
// failure shows up as the failing write that follows.
void CreateDirectoriesOf(const std::string& fileName);

// The desktop program's words.lst: the one beside the executable when there
// is one (a copy shipped with the program), else zandrel/words.lst in the
// data directory, where a dictionary saved from a build tree survives it.
std::string DesktopDictionaryPath(const std::string& executablePath);

}  // namespace zandrel
