#include "cli/line_ends.h"

namespace zandrel::cli {

LineEnd DetectLineEnd(std::string_view text) {
    const LineEnd end = FirstLineEnd(text);
    return end.empty() ? "\n" : end;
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
