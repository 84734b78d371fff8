#include "platform/string_list.h"

#include "platform/exceptions.h"
#include "platform/file_io.h"

namespace zandrel {

const std::string& TStringList::operator[](std::int32_t index) const {
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

void TStringList::SetText(std::string_view text) { items_ = SplitLines(text); }

std::string TStringList::Text() const { return JoinLines(items_); }

void TStringList::LoadFromFile(const std::string& path) { SetText(ReadWholeFile(path)); }

void TStringList::SaveToFile(const std::string& path) const {
    try {
        WriteFileAtomically(path, Text());
    } catch (const EInOutError&) {
        throw EFCreateError(path);
    }
}

}  // namespace zandrel
