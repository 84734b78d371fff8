#include "settings/user_files.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "settings/words_file.h"

namespace zandrel {
namespace {

// A relative directory in the variable is ignored, as the base-directory rules ask.
std::string BaseDirectory(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return value;
    const std::string home = HomeDirectory();
    return home.empty() ? std::string(belowHome) : home + "/" + belowHome;
}

}  // namespace

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::string ConfigurationDirectory() {
    return BaseDirectory("XDG_CONFIG_HOME", ".config");
}

std::string DataDirectory() {
    return BaseDirectory("XDG_DATA_HOME", ".local/share");
}

std::string CacheDirectory() {
    return BaseDirectory("XDG_CACHE_HOME", ".cache");
}

void CreateDirectoriesOf(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return;
    const std::string directory = fileName.substr(0, slash);
    for (auto next = directory.find('/', 1);; next = directory.find('/', next + 1)) {
        ::mkdir(directory.substr(0, next).c_str(), 0700);
        if (next == std::string::npos) break;
    }
}

std::string DesktopDictionaryPath(const std::string& executablePath) {
    const std::string beside = DictionaryPath(executablePath);
    if (FileExists(beside)) return beside;
    return DataDirectory() + "/zandrel/words.lst";
}

}  // namespace zandrel
