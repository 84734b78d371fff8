// The caption protocol of document windows: "IN:" or "OUT:" followed by the
// path of the window's file. The caption is the only record of either.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

inline constexpr std::string_view InputCaptionPrefix{"IN:"};
inline constexpr std::string_view OutputCaptionPrefix{"OUT:"};

enum class DocumentKind { None, Input, Output };

// Decided by the first character alone: "I" input, "O" output.
DocumentKind KindOfCaption(std::string_view caption);

std::string InputCaption(std::string_view path);
std::string OutputCaption(std::string_view path);

// The path after the prefix of the caption's kind, whole (the 16-bit build
// keeps its first 255 characters); empty for a caption of no kind.
std::string CaptionPath(std::string_view caption);

}  // namespace zandrel
