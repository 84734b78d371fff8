// The settings file: the formatting options and the preferences kept from one
// start of the program to the next, in the user's configuration directory.
#pragma once

#include <string>
#include <string_view>

#include "engine/format_options.h"

namespace zandrel {

// The main window's placement section in the same file; the desktop program
// reads and writes it with the profile routines.
inline constexpr std::string_view PlacementSection{"TMainFormMainForm"};

// The executable's file name, its extension replaced by ".INI", in
// $XDG_CONFIG_HOME (when set to an absolute path) or else in ~/.config.
std::string SettingsFileName(const std::string& executablePath);

// Reads every key of the program's two sections into options; a missing key,
// or one whose text is not of its form, leaves its field as it was. Raises
// EOutOfMemory naming the file when memory runs out.
void LoadSettings(const std::string& fileName, TFormatOptions& options);

// Writes every key of the program's two sections, one profile write each,
// creating the file's directory when missing. Raises EWriteError on the
// first write that fails; the keys after it are not written.
void SaveSettings(const std::string& fileName, const TFormatOptions& options);

}  // namespace zandrel
