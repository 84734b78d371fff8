#include "cli/option_sources.h"

#include <filesystem>

#include "platform/file_io.h"
#include "settings/settings_file.h"

namespace zandrel::cli {
namespace {

namespace fs = std::filesystem;

// The directory a path's project settings are searched from, absolute.
std::string SearchStartOf(const std::string& path) {
    std::error_code error;
    const fs::path directory = path == "-" ? fs::path(".") : fs::path(path).parent_path();
    const fs::path absolute = fs::absolute(directory.empty() ? fs::path(".") : directory, error);
    return (error ? directory : absolute).lexically_normal().string();
}

std::string ParentOf(const std::string& directory) {
    fs::path path(directory);
    if (path.has_relative_path() && !path.has_filename()) path = path.parent_path();  // "a/b/" as "a/b"
    return path.has_relative_path() ? path.parent_path().string() : std::string();
}

}  // namespace

TFormatOptions BuiltInOptions() {
    TFormatOptions options = DefaultOptions();
    options.Layout = TLayout::Modern;
    return options;
}

std::string FindProjectSettings(const std::string& directory) {
    for (std::string folder = directory; !folder.empty(); folder = ParentOf(folder)) {
        const std::string candidate = (fs::path(folder) / kProjectSettingsName).string();
        if (FileExists(candidate)) return candidate;
    }
    return {};
}

OptionSources::OptionSources(const CommandLine& commandLine) : commandLine_(commandLine) {}

const TFormatOptions& OptionSources::OptionsFor(const std::string& path) {
    if (commandLine_.SettingsPath) return OptionsFrom(*commandLine_.SettingsPath);
    return OptionsFrom(SettingsFileFor(SearchStartOf(path)));
}

const std::string& OptionSources::SettingsFileFor(const std::string& directory) {
    auto found = settingsByDirectory_.find(directory);
    if (found == settingsByDirectory_.end())
        found = settingsByDirectory_.emplace(directory, FindProjectSettings(directory)).first;
    return found->second;
}

const TFormatOptions& OptionSources::OptionsFrom(const std::string& settingsFile) {
    auto [entry, added] = optionsBySettings_.try_emplace(settingsFile, BuiltInOptions());
    if (added) {
        if (!settingsFile.empty()) LoadSettings(settingsFile, entry->second);
        commandLine_.ApplyTo(entry->second);
    }
    return entry->second;
}

}  // namespace zandrel::cli
