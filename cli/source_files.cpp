#include "cli/source_files.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/ascii_case.h"

namespace zandrel::cli {

bool HasSourceExtension(std::string_view path) {
    static constexpr std::array<std::string_view, 6> kEndings = {".pas", ".pp", ".dpr", ".lpr", ".dpk", ".inc"};
    for (std::string_view ending : kEndings) {
        if (path.size() > ending.size() && EqualsIgnoreCase(path.substr(path.size() - ending.size()), ending))
            return true;
    }
    return false;
}

std::vector<std::string> FindSourceFiles(const std::string& directory, const UnreadableFolder& unreadable) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // A folder at a time, rather than one iterator over the tree, which ends
    // the whole search at the first folder it cannot read.
    std::vector<fs::path> folders{fs::path(directory)};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        fs::directory_iterator it(folder, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            std::error_code statError;
            if (it->is_symlink(statError)) continue;
            if (it->is_directory(statError)) folders.push_back(it->path());
            else if (it->is_regular_file(statError) && HasSourceExtension(it->path().native()))
                files.push_back(it->path().string());
        }
        if (error && unreadable) unreadable(folder.string(), error.message());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace zandrel::cli
