#include "cli/line_ends.h"

namespace zandrel::cli {

LineEnd DetectLineEnd(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\n";
    if (text[at] == '\n') return "\n";
    return (at + 1 < text.size() && text[at + 1] == '\n') ? "\r\n" : "\r";
}

LineEnd ChooseLineEnd(EolMode mode, std::string_view sourceText) {
    switch (mode) {
    case EolMode::CrLf: return "\r\n";
    case EolMode::Lf: return "\n";
    case EolMode::Keep: break;
    }
    return DetectLineEnd(sourceText);
}

}  // namespace zandrel::cli
