#include "workspace/document_caption.h"

#include "platform/build_profile.h"

namespace zandrel {

DocumentKind KindOfCaption(std::string_view caption) {
    if (caption.empty()) return DocumentKind::None;
    switch (caption.front()) {
    case 'I': return DocumentKind::Input;
    case 'O': return DocumentKind::Output;
    default: return DocumentKind::None;
    }
}

std::string InputCaption(std::string_view path) {
    return std::string(InputCaptionPrefix) + std::string(path);
}

std::string OutputCaption(std::string_view path) {
    return std::string(OutputCaptionPrefix) + std::string(path);
}

std::string CaptionPath(std::string_view caption) {
    std::size_t prefix = 0;
    switch (KindOfCaption(caption)) {
    case DocumentKind::Input: prefix = InputCaptionPrefix.size(); break;
    case DocumentKind::Output: prefix = OutputCaptionPrefix.size(); break;
    case DocumentKind::None: return {};
    }
    std::string path(caption.substr(std::min(prefix, caption.size())));
    profile::LimitLength(path);
    return path;
}

}  // namespace zandrel
