// Line ends of results: a source's own, or the ones chosen on the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "platform/string_list.h"

namespace zandrel::cli {

// The line end a result is written with.
using LineEnd = std::string_view;

// The first line end of text ("\r\n", "\n" or "\r"); "\n" when it has none,
// so that a text of one line is not given line ends of another system.
LineEnd DetectLineEnd(std::string_view text);

LineEnd ChooseLineEnd(EolMode mode, std::string_view sourceText);

}  // namespace zandrel::cli
