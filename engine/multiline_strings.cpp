#include "engine/multiline_strings.h"

#include "textview/blanks.h"

namespace zandrel {
namespace {

std::size_t QuoteRun(std::string_view line, std::size_t at) {
    std::size_t end = at;
    while (end < line.size() && line[end] == '\'') ++end;
    return end - at;
}

}  // namespace

std::size_t MultiLineStrings::OpenerLength(std::string_view line, std::size_t at) {
    if (line[at] == kBackquote) return 1;
    const std::size_t run = QuoteRun(line, at);
    if (run < 3 || run % 2 == 0) return 0;
    for (std::size_t i = at + run; i < line.size(); ++i)
        if (!IsBlank(line[i])) return 0;
    return run;
}

bool MultiLineStrings::FindEnd(std::int32_t index, std::string_view line, std::size_t at, std::size_t length,
                               LiteralEnd& end) {
    const char opener = line[at];
    if (opener == kBackquote) {
        const std::size_t close = line.find(kBackquote, at + 1);
        if (close != std::string_view::npos) {
            end = LiteralEnd{index, close + 1};
            return true;
        }
    }
    return FindLaterLine(index + 1, opener, length, end);
}

bool MultiLineStrings::FindLaterLine(std::int32_t from, char opener, std::size_t length, LiteralEnd& end) {
    for (const Unclosed& known : unclosed_)
        if (known.Opener == opener && known.Length == length && from >= known.From) return false;
    const std::int32_t count = lines_.Count();
    for (std::int32_t index = from; index < count; ++index) {
        const std::string_view line = lines_.ViewLine(index, scratch_);
        if (opener == kBackquote) {
            const std::size_t close = line.find(kBackquote);
            if (close == std::string_view::npos) continue;
            end = LiteralEnd{index, close + 1};
            return true;
        }
        const std::size_t start = LeadingBlanks(line);
        if (QuoteRun(line, start) == length) {
            end = LiteralEnd{index, start + length};
            return true;
        }
    }
    unclosed_.push_back(Unclosed{opener, length, from});
    return false;
}

}  // namespace zandrel
