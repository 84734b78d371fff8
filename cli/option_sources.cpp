#include "cli/option_sources.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/profile_file.h"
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

// The files of a comma list, each without the blanks around it, relative
// to the directory of the settings file that names them.
std::vector<std::string> FilesOfList(const std::string& list, const std::string& settingsFile) {
    std::vector<std::string> files;
    const fs::path base = fs::path(settingsFile).parent_path();
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string_view name = std::string_view(list).substr(start, comma - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
        if (!name.empty()) files.push_back((base / fs::path(name)).lexically_normal().string());
        start = comma + 1;
    }
    return files;
}

}  // namespace

TFormatOptions BuiltInOptions() {
    TFormatOptions options = DefaultOptions();
    options.Layout = TLayout::Modern;
    return options;
}

OptionSources::OptionSources(const CommandLine& commandLine) : commandLine_(commandLine) {}

const TFormatOptions& OptionSources::OptionsFor(const std::string& path) { return OptionsFrom(SettingsFileOf(path)); }

const std::vector<std::string>& OptionSources::DictionariesFor(const std::string& path) {
    const std::string& settingsFile = SettingsFileOf(path);
    auto [entry, added] = dictionariesBySettings_.try_emplace(settingsFile);
    if (added && !settingsFile.empty())
        entry->second = FilesOfList(ReadProfileString(settingsFile, "Converting", "Dictionaries", ""), settingsFile);
    return entry->second;
}

std::optional<UnreadableSettings> OptionSources::CheckSettingsOf(const std::string& path) {
    const std::string& settingsFile = SettingsFileOf(path);
    if (settingsFile.empty()) return std::nullopt;
    auto [entry, added] = settingsErrors_.try_emplace(settingsFile);
    if (added) {
        try {
            // The settings are read key by key: every key after the first
            // would find the pipe empty. Asked before the open, which waits
            // for a pipe's writer.
            if (IsPipe(settingsFile)) {
                entry->second = "a pipe can be read only once; name a settings file";
            } else {
                const ReadOnlyFile opened(settingsFile);
            }
        } catch (const EInOutError& error) {
            entry->second = error.Message();
        }
    }
    if (entry->second.empty()) return std::nullopt;
    return UnreadableSettings{settingsFile, entry->second};
}

const std::string& OptionSources::SettingsFileOf(const std::string& path) {
    if (commandLine_.SettingsPath) return *commandLine_.SettingsPath;
    return SettingsFileFor(SearchStartOf(path));
}

// A folder without a settings file of its own takes its parent's, looked
// up once for all the folders in it: a tree's folders, each searched up to
// the root, cost 8,000 lookups for the 1,000 folders of the Free Pascal
// sources.
const std::string& OptionSources::SettingsFileFor(const std::string& directory) {
    const auto found = settingsByDirectory_.find(directory);
    if (found != settingsByDirectory_.end()) return found->second;
    const std::string candidate = (fs::path(directory) / kProjectSettingsName).string();
    const std::string parent = ParentOf(directory);
    std::string settings = FileExists(candidate) ? candidate : parent.empty() ? std::string() : SettingsFileFor(parent);
    return settingsByDirectory_.emplace(directory, std::move(settings)).first->second;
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
