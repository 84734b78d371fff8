#include "settings/settings_file.h"

#include <array>
#include <cstdint>
#include <new>

#include "engine/reserved_words.h"
#include "platform/build_profile.h"
#include "platform/exceptions.h"
#include "platform/profile_file.h"
#include "settings/user_files.h"

namespace zandrel {
namespace {

constexpr std::string_view kPreferences{"Preferences"};
constexpr std::string_view kConverting{"Converting"};

// The read keeps the current value when "HyphenationWords" reads as exactly this.
constexpr std::string_view kNoHyphenationWords{","};

std::string IniNameOf(const std::string& executablePath) {
    const auto slash = executablePath.find_last_of('/');
    std::string name = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    // A leading dot marks a hidden file here, not an extension.
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot != 0) name.erase(dot);
    return name + ".INI";
}

std::int32_t StoredStep(std::int32_t value) {
    if constexpr (profile::kIs16Bit) return static_cast<std::int16_t>(value);
    return value;
}

// Every index of a candidate whose id is chosen, each followed by ",".
std::string HyphenationWordsText(const KeywordIdSet& words) {
    std::string text;
    for (std::size_t index = 0; index < HyphenationCandidates.size(); ++index) {
        if (words.test(HyphenationCandidates[index])) text += std::to_string(index) + ",";
    }
    return text;
}

// Only entries followed by a comma count; the text after the last comma is ignored.
KeywordIdSet HyphenationWordsFrom(std::string_view text) {
    KeywordIdSet words;
    for (auto comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
        const auto index = ParseInteger(text.substr(0, comma));
        if (index && *index >= 0 && static_cast<std::size_t>(*index) < HyphenationCandidates.size()) {
            words.set(HyphenationCandidates[static_cast<std::size_t>(*index)]);
        }
        text.remove_prefix(comma + 1);
    }
    return words;
}

// Only the values of a layout count; any other keeps the front end's own.
TLayout LayoutFrom(std::int32_t value, TLayout current) {
    switch (value) {
    case static_cast<std::int32_t>(TLayout::Classic): return TLayout::Classic;
    case static_cast<std::int32_t>(TLayout::Modern): return TLayout::Modern;
    default: return current;
    }
}

// Every key of the program's two sections into options.
void ReadSettings(const std::string& fileName, TFormatOptions& options) {
    const TIniFile ini(fileName);
    options.Autosave = ini.ReadBool(kPreferences, "Autosave", options.Autosave);
    options.Autoclose = ini.ReadBool(kPreferences, "Autoclose", options.Autoclose);
    options.Replace = ini.ReadBool(kPreferences, "Replace", options.Replace);
    options.Backup = ini.ReadBool(kPreferences, "Backup", options.Backup);
    options.Cache = ini.ReadBool(kPreferences, "Cache", options.Cache);
    options.Step = StoredStep(ini.ReadInteger(kConverting, "Step", options.Step));
    options.CorrectIdentifiers = ini.ReadBool(kConverting, "CorrectIdentifiers", options.CorrectIdentifiers);
    options.WordsCorrecting = static_cast<std::uint8_t>(ini.ReadInteger(kConverting, "WordsCorrecting", options.WordsCorrecting));
    options.Hyphenation = ini.ReadBool(kConverting, "Hyphenation", options.Hyphenation);
    const std::string words = ini.ReadString(kConverting, "HyphenationWords", kNoHyphenationWords);
    if (words != kNoHyphenationWords) options.HyphenationWords = HyphenationWordsFrom(words);
    options.SuppressDouble = ini.ReadBool(kConverting, "SuppressDouble", options.SuppressDouble);
    options.SuppressInBody = ini.ReadBool(kConverting, "SuppressInBody", options.SuppressInBody);
    options.Layout = LayoutFrom(ini.ReadInteger(kConverting, "Layout", -1), options.Layout);
    options.IndentBegin = ini.ReadBool(kConverting, "IndentBegin", options.IndentBegin);
}

}  // namespace

std::string SettingsFileName(const std::string& executablePath) {
    return ConfigurationDirectory() + "/" + IniNameOf(executablePath);
}

void LoadSettings(const std::string& fileName, TFormatOptions& options) {
    try {
        ReadSettings(fileName, options);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(fileName);
    }
}

void SaveSettings(const std::string& fileName, const TFormatOptions& options) {
    CreateDirectoriesOf(fileName);
    const TIniFile ini(fileName);
    ini.WriteBool(kPreferences, "Autosave", options.Autosave);
    ini.WriteBool(kPreferences, "Autoclose", options.Autoclose);
    ini.WriteBool(kPreferences, "Replace", options.Replace);
    ini.WriteInteger(kConverting, "Step", options.Step);
    ini.WriteBool(kConverting, "CorrectIdentifiers", options.CorrectIdentifiers);
    ini.WriteInteger(kConverting, "WordsCorrecting", options.WordsCorrecting);
    ini.WriteBool(kConverting, "Hyphenation", options.Hyphenation);
    ini.WriteString(kConverting, "HyphenationWords", HyphenationWordsText(options.HyphenationWords));
    ini.WriteBool(kConverting, "SuppressDouble", options.SuppressDouble);
    ini.WriteBool(kConverting, "SuppressInBody", options.SuppressInBody);
    ini.WriteInteger(kConverting, "Layout", static_cast<std::int32_t>(options.Layout));
    ini.WriteBool(kConverting, "IndentBegin", options.IndentBegin);
}

}  // namespace zandrel
