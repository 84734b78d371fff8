#include "results/naming.h"

namespace zandrel {
namespace {

// The position of the extension's "." or npos: the last "." with no folder
// separator or drive colon after it.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos) return dot;
    if (path.find_first_of("/\\:", dot + 1) != std::string_view::npos) return std::string_view::npos;
    return dot;
}

std::string ReplaceExtension(std::string_view path, std::string_view extension) {
    const std::size_t dot = ExtensionStart(path);
    std::string result(dot == std::string_view::npos ? path : path.substr(0, dot));
    result += extension;
    return result;
}

}  // namespace

std::string NewFileName(std::string_view path) { return ReplaceExtension(path, ".new"); }

std::string BackupFileName(std::string_view path) {
    const std::size_t dot = ExtensionStart(path);
    std::string extension = ".~";
    if (dot != std::string_view::npos) extension += path.substr(dot + 1, 2);
    return ReplaceExtension(path, extension);
}

}  // namespace zandrel
