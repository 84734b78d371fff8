#include "platform/data_files.h"

#include "platform/file_io.h"

namespace zandrel {

std::string FindDataFile(const std::string& name, const std::string& executablePath, const std::string& dataDirectory) {
    const std::string beside = FolderOf(executablePath);
    for (const auto& directory : {beside, beside + "/../share/zandrel", dataDirectory}) {
        if (directory.empty()) continue;
        const std::string candidate = directory + "/" + name;
        if (FileExists(candidate)) return candidate;
    }
    return {};
}

}  // namespace zandrel
