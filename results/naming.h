// The naming rules of output and backup files, shared by the desktop program
// and zandrel-fmt: the ".new" name of a result and the ".~" name of a backup.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// The path with its extension replaced by ".new".
std::string NewFileName(std::string_view path);

// The path with its extension replaced by ".~" and the first two characters
// of the old extension: UNIT1.PAS gives UNIT1.~PA.
std::string BackupFileName(std::string_view path);

}  // namespace zandrel
