// Finding Pascal sources below a directory, in a stable order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::cli {

// True for the endings .pas .pp .dpr .lpr .dpk .inc, in any letter case.
bool HasSourceExtension(std::string_view path);

// Told of a folder the search could not read: its path and why.
using UnreadableFolder = std::function<void(const std::string& path, const std::string& reason)>;

// Every source file below directory (recursively), sorted by path bytes.
// A folder that cannot be read is passed over, told to unreadable when
// given, and the search goes on with the others; links are not followed, so
// a loop of links cannot trap the search and no file outside the tree, or
// reached twice, is formatted.
std::vector<std::string> FindSourceFiles(const std::string& directory, const UnreadableFolder& unreadable = {});

}  // namespace zandrel::cli
