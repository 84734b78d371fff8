#include "workspace/startup_config.h"

#include "settings/settings_file.h"
#include "settings/user_files.h"

namespace zandrel {

StartupConfig DefaultStartupConfig(const std::string& executablePath, std::vector<std::string> arguments) {
    StartupConfig config;
    config.ExecutablePath = executablePath;
    config.SettingsFile = SettingsFileName(executablePath);
    config.DictionaryFile = DesktopDictionaryPath(executablePath);
    config.HelpDataDirectory = ZANDREL_DATA_DIR;
    config.Arguments = std::move(arguments);
    return config;
}

}  // namespace zandrel
