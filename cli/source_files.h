// Finding Pascal sources below a directory, in a stable order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel::cli {

// True for the endings .pas .pp .dpr .lpr .dpk .inc, in any letter case.
bool HasSourceExtension(std::string_view path);

// Every source file below directory (recursively), sorted by path bytes.
// Unreadable subdirectories are passed over; links are not followed, so a
// loop of links cannot trap the search and no file outside the tree, or
// reached twice, is formatted.
std::vector<std::string> FindSourceFiles(const std::string& directory);

}  // namespace zandrel::cli
