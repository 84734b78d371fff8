#include "textview/text_encoding.h"

#include <algorithm>
#include <cerrno>

#include "platform/exceptions.h"

namespace zandrel {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// How many code units of size bytes the start of text is read for: enough
// that binary bytes never pass for wide text by chance.
constexpr std::size_t kUnitsLooked = 16;

// Whether the first code units of text (all there are, at least two) each
// hold a byte other than NUL at place and NUL bytes elsewhere, and one of
// them a letter.
bool NulsBetweenLetters(std::string_view text, std::size_t size, std::size_t place) {
    const std::size_t units = std::min(text.size() / size, kUnitsLooked);
    if (units < 2) return false;
    bool letter = false;
    for (std::size_t unit = 0; unit < units; ++unit) {
        for (std::size_t i = 0; i < size; ++i) {
            const char c = text[unit * size + i];
            if ((i == place) == (c == '\0')) return false;
            letter = letter || IsAsciiLetter(c);
        }
    }
    return letter;
}

}  // namespace

std::string_view WideEncodingOf(std::string_view text) {
    if (text.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || text.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return "UTF-32";
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return "UTF-16";
    if (NulsBetweenLetters(text, 4, 0) || NulsBetweenLetters(text, 4, 3)) return "UTF-32";
    if (NulsBetweenLetters(text, 2, 0) || NulsBetweenLetters(text, 2, 1)) return "UTF-16";
    return {};
}

void RefuseWideText(std::string_view text, const std::string& path) {
    const std::string_view encoding = WideEncodingOf(text);
    if (!encoding.empty())
        throw EInOutError(std::string(encoding) + " text is not supported; it was not formatted", path, EILSEQ);
}

}  // namespace zandrel
