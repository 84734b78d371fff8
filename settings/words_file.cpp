#include "settings/words_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <new>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/folded_text.h"
#include "engine/hash_index.h"
#include "platform/ascii_case.h"
#include "platform/build_profile.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/file_lock.h"
#include "platform/line_end_search.h"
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

bool InListOrder(const std::vector<std::string_view>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (CompareIgnoreCase(entries[i - 1], entries[i]) > 0) return false;
    return true;
}

// Dictionary order, equal entries in file order. Inserting in this order keeps
// a large file's load fast; the prefix settles most comparisons cheaply. A
// file the program wrote is in that order already: one look tells.
std::vector<std::string_view> SortedEntries(std::vector<std::string_view> entries) {
    if (InListOrder(entries)) return entries;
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

// The entries of the file as SplitEntries cuts them, read piece by piece:
// a large dictionary is gone through without holding it.
class EntryReader {
public:
    explicit EntryReader(const std::function<void(std::string_view)>& take) : take_(take) {}

    void Take(std::string_view piece) {
        if (ended_) return;
        if (afterReturn_ && !piece.empty() && piece.front() == '\n') piece.remove_prefix(1);
        afterReturn_ = false;
        const std::size_t zero = piece.find('\0');
        if (zero != std::string_view::npos) {
            piece = piece.substr(0, zero);
            ended_ = true;
        }
        std::size_t begin = 0;
        for (;;) {
            const std::size_t end = FindLineEnd(piece, begin);
            if (end == piece.size()) break;
            EndLine(piece.substr(begin, end - begin));
            begin = end + 1;
            if (piece[end] == '\r') {
                if (begin == piece.size()) afterReturn_ = true;
                else if (piece[begin] == '\n') ++begin;
            }
        }
        carry_.append(piece.substr(begin));
        if (ended_) nulLine_ = static_cast<std::int64_t>(lines_) + 1;
    }
    // The last line needs no line end.
    void Finish() {
        if (!carry_.empty()) take_(carry_);
    }
    // The 1-based line of the zero byte that ended the entries, 0 for none.
    std::int64_t NulLine() const { return nulLine_; }

private:
    void EndLine(std::string_view line) {
        ++lines_;
        if (carry_.empty()) return take_(line);
        carry_.append(line);
        take_(carry_);
        carry_.clear();
    }

    const std::function<void(std::string_view)>& take_;
    std::string carry_;  // the start of a line that goes on in the next piece
    bool afterReturn_ = false;
    bool ended_ = false;
    std::size_t lines_ = 0;  // lines ended so far
    std::int64_t nulLine_ = 0;
};

// Returns the line of a zero byte that ended the entries, 0 for none.
std::int64_t ForEachEntryOfFile(const std::string& path, const std::function<void(std::string_view)>& take) {
    EntryReader reader(take);
    try {
        ReadFileInPieces(path, [&reader](std::string_view piece) { reader.Take(piece); });
    } catch (const EInOutError&) {
        throw EFOpenError(path);
    }
    reader.Finish();
    return reader.NulLine();
}

// The 1-based line of the first zero byte, 0 for none.
std::int64_t NulLineOf(std::string_view text) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return 0;
    return static_cast<std::int64_t>(SplitEntries(text.substr(0, nul)).size()) + 1 -
           (nul > 0 && text[nul - 1] != '\r' && text[nul - 1] != '\n' ? 1 : 0);
}

// The entries to write: the dictionary's, and those of the file as it is
// now that it lacks (another run's additions), in dictionary order.
std::string MergedText(const IdentifierDictionary& dictionary, std::string_view file) {
    const std::vector<std::string_view> theirs = SortedEntries(SplitEntries(file));
    std::unordered_set<std::string_view> ours(dictionary.begin(), dictionary.end());
    std::vector<std::string_view> extra;
    for (const std::string_view entry : theirs)
        if (ours.insert(entry).second) extra.push_back(entry);
    if (extra.empty()) return JoinLines(dictionary);
    std::vector<std::string_view> merged;
    merged.reserve(dictionary.Count() + extra.size());
    std::merge(dictionary.begin(), dictionary.end(), extra.begin(), extra.end(), std::back_inserter(merged),
               [](std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) < 0; });
    return JoinLines(merged);
}

std::string ReadDictionaryFile(const std::string& path) {
    try {
        return ReadWholeFile(path);
    } catch (const EInOutError&) {
        throw EFOpenError(path);
    }
}

// An entry as the program keeps it: the 16-bit build cuts it to its string length.
std::string_view StoredEntry(std::string_view line) {
    if constexpr (profile::kMaxStringLength != 0) line = line.substr(0, profile::kMaxStringLength);
    return line;
}

}  // namespace

std::string DictionaryPath(const std::string& executablePath) {
    const auto slash = executablePath.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : executablePath.substr(0, slash + 1);
    return directory + "words.lst";
}

DictionaryLoad LoadDictionary(const std::string& path, IdentifierDictionary& dictionary) {
    dictionary.Clear();
    try {
        const std::string text = ReadDictionaryFile(path);
        const std::vector<std::string_view> entries = SortedEntries(SplitEntries(text));
        dictionary.Reserve(entries.size());
        for (const std::string_view line : entries) dictionary.Add(std::string(StoredEntry(line)));
        return DictionaryLoad{NulLineOf(text)};
    } catch (const std::bad_alloc&) {
        dictionary.Clear();
        throw EOutOfMemory(path);
    }
}

// Of the entries equal to a word, the one a search of the whole dictionary
// finds is the first in list order, and so, the sort being stable, the
// first in the file.
DictionaryLoad LoadDictionaryFor(const std::string& path, const std::vector<std::string_view>& words,
                                 IdentifierDictionary& dictionary) {
    dictionary.Clear();
    HashIndex index;
    std::vector<std::string_view> wanted;  // the words, each once
    std::vector<bool> found;
    for (const std::string_view word : words) {
        const auto number = static_cast<std::uint32_t>(wanted.size());
        const auto same = [&](std::uint32_t n) { return SameFolded(wanted[n], word); };
        if (index.Insert(FoldedHash(word), number, same) == number) wanted.push_back(word);
    }
    found.assign(wanted.size(), false);
    try {
        return DictionaryLoad{ForEachEntryOfFile(path, [&](std::string_view line) {
            const std::string_view entry = StoredEntry(line);
            const auto same = [&](std::uint32_t n) { return SameFolded(wanted[n], entry); };
            const std::uint32_t n = index.Find(FoldedHash(entry), same);
            if (n == HashIndex::kNone || found[n]) return;
            found[n] = true;
            dictionary.Add(std::string(entry));
        })};
    } catch (const std::bad_alloc&) {
        dictionary.Clear();
        throw EOutOfMemory(path);
    }
}

DictionaryLoad ForEachDictionaryEntry(const std::string& path, const std::function<void(std::string_view)>& take) {
    try {
        return DictionaryLoad{ForEachEntryOfFile(path, [&](std::string_view line) { take(StoredEntry(line)); })};
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(path);
    }
}

void WriteDictionaryFile(const std::string& path, const std::vector<std::string_view>& entries) {
    try {
        WriteFileAtomically(path, JoinLines(entries));
    } catch (const EInOutError&) {
        throw EFCreateError(path);
    }
}

std::string NulByteWarning(std::int64_t line) {
    return "a NUL byte at line " + std::to_string(line) + " ends the dictionary; the entries after it were not read";
}

void SaveDictionary(const std::string& path, const IdentifierDictionary& dictionary) {
    const std::string target = FollowLinks(path);
    // Held until the new file is in place: a second run saving meanwhile
    // waits, then reads what this one wrote.
    const FileLock lock(target, FileLock::Wait::Yes, true);
    std::string now;
    try {
        if (FileExists(target)) now = ReadWholeFile(target);
    } catch (const EInOutError&) {
        throw EFCreateError(path);
    }
    if (const std::int64_t nulLine = NulLineOf(now))
        throw EFileRefused(path, "the dictionary holds a NUL byte at line " + std::to_string(nulLine) +
                                     "; it was not saved");
    try {
        WriteFileAtomically(target, MergedText(dictionary, now));
    } catch (const EInOutError&) {
        throw EFCreateError(path);
    }
}

}  // namespace zandrel
