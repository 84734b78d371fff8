#include "platform/data_files.h"

#include "platform/file_io.h"

namespace zandrel {
namespace {

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string FindDataFile(const std::string& name, const std::string& executablePath, const std::string& dataDirectory) {
    const std::string beside = DirectoryOf(executablePath);
    for (const auto& directory : {beside, beside + "/../share/zandrel", dataDirectory}) {
        if (directory.empty()) continue;
        const std::string candidate = directory + "/" + name;
        if (FileExists(candidate)) return candidate;
    }
    return {};
}

}  // namespace zandrel
