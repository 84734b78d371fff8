// Where zandrel-fmt's options come from, highest first: its flags; the
// settings file named by --settings; else the nearest project settings file
// found upward from each file's directory; else its built-in defaults.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/command_line.h"
#include "engine/format_options.h"

namespace zandrel::cli {

// A project's settings, in the settings file's format.
inline constexpr const char* kProjectSettingsName = ".zandrel.ini";

// zandrel-fmt's own defaults: the modern layout, and the desktop program's
// defaults for everything else.
TFormatOptions BuiltInOptions();

// A settings file that cannot be read, and why.
struct UnreadableSettings {
    std::string File;
    std::string Reason;
};

class OptionSources {
public:
    explicit OptionSources(const CommandLine& commandLine);

    // The options path is formatted with; standard input ("-") takes those
    // of the working directory. The reference stays valid as long as this.
    const TFormatOptions& OptionsFor(const std::string& path);
    // The dictionaries of declared spellings that path's settings name
    // ("Dictionaries=" of Converting, a comma list of files relative to the
    // settings file), in the order named.
    const std::vector<std::string>& DictionariesFor(const std::string& path);
    // The settings file path takes its options from, when it cannot be
    // read: path would take the defaults instead of the options chosen.
    std::optional<UnreadableSettings> CheckSettingsOf(const std::string& path);

private:
    const std::string& SettingsFileOf(const std::string& path);
    const std::string& SettingsFileFor(const std::string& directory);
    const TFormatOptions& OptionsFrom(const std::string& settingsFile);

    const CommandLine& commandLine_;
    std::unordered_map<std::string, std::string> settingsByDirectory_;
    // By settings file ("" for none); a node's value never moves.
    std::unordered_map<std::string, TFormatOptions> optionsBySettings_;
    std::unordered_map<std::string, std::vector<std::string>> dictionariesBySettings_;
    // By settings file: why it cannot be read, empty when it can.
    std::unordered_map<std::string, std::string> settingsErrors_;
};

}  // namespace zandrel::cli
