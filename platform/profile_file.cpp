#include "platform/profile_file.h"

#include <cerrno>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/string_list.h"

namespace zandrel {
namespace {

// One line of the file: its text is [begin, end), its line end [end, next).
struct LineSpan {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// Where a key lies, or would go, in a file's text.
struct KeyPlace {
    bool sectionFound = false;
    std::optional<std::size_t> keyLine;  // index of the key's line
    std::size_t lastFilledLine = 0;      // last non-blank line of the section (its header at least)
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<LineSpan> SplitSpans(std::string_view text) {
    std::vector<LineSpan> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        const std::size_t end = i;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back({begin, end, i + 1});
        begin = i + 1;
    }
    if (begin < text.size()) lines.push_back({begin, text.size(), text.size()});
    return lines;
}

std::string_view LineText(std::string_view text, const LineSpan& line) {
    return text.substr(line.begin, line.end - line.begin);
}

// New lines take the file's own line end, so an edited file stays uniform.
std::string_view LineEndOf(std::string_view text) {
    const std::string_view end = FirstLineEnd(text);
    return end.empty() ? "\r\n" : end;
}

std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

// Only the first section of a name counts; a later one of the same name is
// left alone, as readers never look at it.
KeyPlace FindKey(std::string_view text, const std::vector<LineSpan>& lines, std::string_view section,
                 std::string_view key) {
    KeyPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = LineText(text, lines[i]);
        if (const auto name = SectionName(line)) {
            if (place.sectionFound) break;
            if (EqualsIgnoreCase(*name, section)) {
                place.sectionFound = true;
                place.lastFilledLine = i;
            }
            continue;
        }
        if (!place.sectionFound) continue;
        if (const auto entry = SplitKeyLine(line); entry && EqualsIgnoreCase(entry->key, key)) {
            place.keyLine = i;
            break;
        }
        if (!TrimBlanks(line).empty()) place.lastFilledLine = i;
    }
    return place;
}

bool FitsOnOneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

// A name that would read back differently is refused rather than written.
bool Storable(std::string_view section, std::string_view key, std::string_view value) {
    return FitsOnOneLine(section) && FitsOnOneLine(key) && FitsOnOneLine(value) &&
           section == TrimBlanks(section) && section.find(']') == std::string_view::npos && !key.empty() &&
           key == TrimBlanks(key) && key.find('=') == std::string_view::npos && key.front() != ';' &&
           key.front() != '[';
}

std::string WithKey(std::string text, std::string_view section, std::string_view key, std::string_view value) {
    const auto lines = SplitSpans(text);
    const KeyPlace place = FindKey(text, lines, section, key);
    const std::string eol(LineEndOf(text));
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (place.keyLine) {
        const LineSpan& line = lines[*place.keyLine];
        text.replace(line.begin, line.end - line.begin, keyLine);
    } else if (place.sectionFound) {
        const LineSpan& after = lines[place.lastFilledLine];
        const std::string lead = after.next == after.end ? eol : std::string();
        text.insert(after.next, lead + keyLine + eol);
    } else {
        if (!lines.empty()) {
            if (lines.back().next == lines.back().end) text += eol;
            if (!TrimBlanks(LineText(text, lines.back())).empty()) text += eol;  // a blank line between sections
        }
        text += "[" + std::string(section) + "]" + eol + keyLine + eol;
    }
    return text;
}

std::optional<std::string> ReadProfileText(const std::string& fileName) {
    try {
        return ReadWholeFile(fileName);
    } catch (const EInOutError& error) {
        if (error.ErrorCode() == ENOENT) return std::string();
        return std::nullopt;
    }
}

std::optional<std::uint64_t> ParseDigits(std::string_view digits, unsigned base, std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const char lower = AsciiLower(c);
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (base == 16 && lower >= 'a' && lower <= 'f') digit = unsigned(lower - 'a' + 10);
        else return std::nullopt;
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    if (text.front() == '$') {
        const auto value = ParseDigits(text.substr(1), 16, 0xFFFFFFFFu);
        if (!value) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
    }
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    const auto value = ParseDigits(text, 10, negative ? 2147483648u : 2147483647u);
    if (!value) return std::nullopt;
    const auto wide = static_cast<std::int64_t>(*value);
    return static_cast<std::int32_t>(negative ? -wide : wide);
}

std::string ReadProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                              std::string_view defaultText) {
    const auto text = ReadProfileText(fileName);
    if (!text) return std::string(defaultText);
    const auto lines = SplitSpans(*text);
    const KeyPlace place = FindKey(*text, lines, section, key);
    if (!place.keyLine) return std::string(defaultText);
    return std::string(SplitKeyLine(LineText(*text, lines[*place.keyLine]))->value);
}

bool WriteProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                        std::string_view value) {
    if (!Storable(section, key, value)) return false;
    // A file that exists but cannot be read is not overwritten: its other keys would be lost.
    auto text = ReadProfileText(fileName);
    if (!text) return false;
    try {
        WriteFileAtomically(fileName, WithKey(std::move(*text), section, key, value));
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultText) const {
    return ReadProfileString(fileName_, section, key, defaultText);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const {
    std::string text = ReadString(section, key, "");
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");
    return ParseInteger(text).value_or(defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) const {
    if (!WriteProfileString(fileName_, section, key, value)) throw EWriteError(fileName_);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) const {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) const {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace zandrel
