#include "cli/line_ends.h"

namespace zandrel::cli {

LineEnd DetectLineEnd(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\r\n";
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

std::string JoinLines(const std::vector<std::string>& lines, LineEnd end) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + end.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

}  // namespace zandrel::cli
