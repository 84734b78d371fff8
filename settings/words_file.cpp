#include "settings/words_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/build_profile.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/string_list.h"

namespace zandrel {
namespace {

// The lines of text as views into it; a line ends at CR LF, CR or LF, the
// last one needs no line end, and a zero byte ends the text.
std::vector<std::string_view> SplitEntries(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(begin, i - begin));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    if (begin < text.size()) lines.push_back(text.substr(begin));
    return lines;
}

// The first eight bytes with letters folded, as a number that orders the
// way CompareIgnoreCase does (a zero byte never occurs in an entry).
std::uint64_t FoldedPrefix(std::string_view entry) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < entry.size()) prefix |= static_cast<unsigned char>(AsciiLower(entry[i]));
    }
    return prefix;
}

// Dictionary order, equal entries in file order. Inserting in this order keeps
// a large file's load fast; the prefix settles most comparisons cheaply.
std::vector<std::string_view> SortedEntries(const std::vector<std::string_view>& entries) {
    struct Item {
        std::uint64_t prefix;
        std::size_t index;
    };
    std::vector<Item> items(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) items[i] = {FoldedPrefix(entries[i]), i};
    std::sort(items.begin(), items.end(), [&entries](const Item& a, const Item& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int order = CompareIgnoreCase(entries[a.index], entries[b.index]);
        return order != 0 ? order < 0 : a.index < b.index;
    });
    std::vector<std::string_view> sorted;
    sorted.reserve(items.size());
    for (const Item& item : items) sorted.push_back(entries[item.index]);
    return sorted;
}

std::string DictionaryText(const IdentifierDictionary& dictionary) { return JoinLines(dictionary); }

}  // namespace

std::string DictionaryPath(const std::string& executablePath) {
    const auto slash = executablePath.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : executablePath.substr(0, slash + 1);
    return directory + "words.lst";
}

void LoadDictionary(const std::string& path, IdentifierDictionary& dictionary) {
    dictionary.Clear();
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const EInOutError&) {
        throw EFOpenError(path);
    }
    for (const std::string_view line : SortedEntries(SplitEntries(text))) {
        std::string entry(line);
        profile::LimitLength(entry);
        dictionary.Add(std::move(entry));
    }
}

void SaveDictionary(const std::string& path, const IdentifierDictionary& dictionary) {
    try {
        WriteFileAtomically(path, DictionaryText(dictionary));
    } catch (const EInOutError&) {
        throw EFCreateError(path);
    }
}

}  // namespace zandrel
