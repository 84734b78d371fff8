// The encodings a source may come in: the program works on single-byte
// text (UTF-8 read as bytes among them), and refuses wide text rather than
// format its bytes apart.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// "UTF-16" or "UTF-32" for text in a wide encoding, as told by its byte
// order mark, or by NUL bytes between the letters of its first line; empty
// for any other text.
std::string_view WideEncodingOf(std::string_view text);

// Raises EInOutError naming path for text in a wide encoding.
void RefuseWideText(std::string_view text, const std::string& path);

}  // namespace zandrel
