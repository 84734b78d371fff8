// Turns a dialog filter of "description|patterns|..." pairs into the name
// filters a Qt file dialog takes, "description (patterns)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// "*.*" stands for every file, also those without an extension, and becomes
// "*". A description that already ends with its patterns in parentheses,
// as the entry lists them or as Qt does, keeps them instead of repeating them.
std::vector<std::string> DialogNameFilters(std::string_view filter);

}  // namespace zandrel
