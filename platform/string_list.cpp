#include "platform/string_list.h"

#include <algorithm>

#include "platform/exceptions.h"
#include "platform/file_io.h"

namespace zandrel {

std::string_view TStringList::operator[](std::int32_t index) const {
    if (index < 0 || index >= Count()) throw ERangeError("List index out of bounds (" + std::to_string(index) + ")");
    return EntryAt(static_cast<std::size_t>(index));
}

bool TStringList::operator==(const TStringList& other) const {
    if (echoed_ == nullptr && other.echoed_ == nullptr)
        return ends_ == other.ends_ && text_.View() == other.text_.View();
    if (size() != other.size()) return false;
    if (echoed_ == &other || other.echoed_ == this) return true;
    return std::equal(begin(), end(), other.begin());
}

bool TStringList::Echoes(std::size_t blanks, std::string_view text) {
    const TStringList& echoed = *echoed_;
    if (echoes_ < echoed.size()) {
        const std::string_view entry = echoed.EntryAt(echoes_);
        if (entry.size() == blanks + text.size() && entry.substr(blanks) == text &&
            entry.find_first_not_of(' ') >= blanks) {
            ++echoes_;
            return true;
        }
    }
    StopEcho();
    return false;
}

void TStringList::StopEcho() {
    const TStringList& echoed = *echoed_;
    echoed_ = nullptr;
    text_.assign(echoed.text_.View().substr(0, echoed.EntryStart(echoes_)));
    ends_.assign(echoed.ends_.begin(), echoed.ends_.begin() + static_cast<std::ptrdiff_t>(echoes_));
    echoes_ = 0;
}

bool TStringList::Overwrite(std::int32_t index, std::size_t column, std::string_view text) {
    if (index < 0 || index >= Count()) return false;
    if (echoed_ != nullptr) StopEcho();
    const auto at = static_cast<std::size_t>(index);
    const std::size_t size = EntryAt(at).size();
    if (column > size || text.size() > size - column) return false;
    text_.overwrite(EntryStart(at) + column, text);
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachTextLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void TStringList::SetText(std::string_view text) {
    Clear();
    ForEachTextLine(text, [this](std::string_view line) { Add(line); });
}

std::string TStringList::Text() const { return JoinLines(*this); }

std::string_view FirstLineEnd(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return {};
    if (text[at] == '\n') return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

void TStringList::LoadFromFile(const std::string& path) { SetText(ReadWholeFile(path)); }

void TStringList::SaveToFile(const std::string& path) const {
    try {
        WriteFileAtomically(path, Text());
    } catch (const EInOutError&) {
        throw EFCreateError(path);
    }
}

}  // namespace zandrel
