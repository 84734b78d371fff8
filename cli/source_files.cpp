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

std::vector<std::string> FindSourceFiles(const std::string& directory) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code statError;
        if (!it->is_symlink(statError) && it->is_regular_file(statError) && HasSourceExtension(it->path().native()))
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace zandrel::cli
