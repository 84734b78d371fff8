// Turns a dialog filter of "description|patterns|..." pairs into the name
// filters a Qt file dialog takes, "description (patterns)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QFileDialog;

namespace zandrel {

// Gives dialog the name filters of filter with the 1-based filterIndex one
// chosen, and the extension a name typed without one gets.
void SetDialogFilter(QFileDialog& dialog, std::string_view filter, int filterIndex, const std::string& defaultExt);

// "*.*" stands for every file, also those without an extension, and becomes
// "*". A description that already ends with its patterns in parentheses,
// as the entry lists them or as Qt does, keeps them instead of repeating them.
std::vector<std::string> DialogNameFilters(std::string_view filter);

}  // namespace zandrel
