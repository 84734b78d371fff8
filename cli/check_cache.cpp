#include "cli/check_cache.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cli/source_text.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/string_list.h"
#include "settings/user_files.h"

namespace zandrel::cli {
namespace {

constexpr std::string_view kHeader = "zandrel formatted files 1";

std::uint64_t Mix(std::uint64_t hash, std::uint64_t eight) {
    hash = (hash ^ eight) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

std::string Absolute(const std::string& file) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.lexically_normal().string();
}

// "CONTENT CIRCUMSTANCES CHECK PATH": CHECK is the hash of the rest, so
// that a line damaged anywhere is passed over.
std::string LineOf(const std::string& path, std::uint64_t content, std::uint64_t circumstances) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%016" PRIx64 " %016" PRIx64 " ", content, circumstances);
    const std::string rest = std::string(numbers) + path;
    char check[24];
    std::snprintf(check, sizeof check, "%016" PRIx64 " ", ContentHash(rest));
    return std::string(check) + rest;
}

bool ReadHex(std::string_view text, std::uint64_t& value) {
    if (text.size() != 16) return false;
    value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return true;
}

}  // namespace

// Four lanes of eight bytes each, mixed apart, then together: the content
// of a whole tree is hashed at about the speed it is read.
std::uint64_t ContentHash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t lanes[4] = {seed ^ bytes.size(), seed + 1, seed + 2, seed + 3};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t eight;
            std::memcpy(&eight, bytes.data() + at + 8 * lane, 8);
            lanes[lane] = Mix(lanes[lane], eight);
        }
    }
    std::uint64_t hash = Mix(Mix(Mix(lanes[0], lanes[1]), lanes[2]), lanes[3]);
    for (; at < bytes.size(); ++at) hash = Mix(hash, static_cast<unsigned char>(bytes[at]));
    return Mix(hash, bytes.size());
}

std::string CheckCache::DefaultPath() { return CacheDirectory() + "/zandrel/formatted"; }

CheckCache::CheckCache(std::string path) : path_(std::move(path)) {
    std::string text;
    try {
        text = ReadWholeFile(path_);
    } catch (const std::exception&) {
        return;
    }
    bool first = true;
    ForEachTextLine(text, [&](std::string_view line) {
        if (first) {
            first = false;
            if (line != kHeader) text.clear();  // another program's, or another version's
            return;
        }
        std::uint64_t check = 0, content = 0, circumstances = 0;
        if (line.size() < 52 || !ReadHex(line.substr(0, 16), check) || !ReadHex(line.substr(17, 16), content) ||
            !ReadHex(line.substr(34, 16), circumstances) || ContentHash(line.substr(17)) != check)
            return;
        entries_[std::string(line.substr(51))] = Entry{content, circumstances};
    });
    if (text.empty()) entries_.clear();
}

bool CheckCache::Formatted(const std::string& file, std::uint64_t content, std::uint64_t circumstances) const {
    const auto found = entries_.find(Absolute(file));
    return found != entries_.end() && found->second.Content == content &&
           found->second.Circumstances == circumstances;
}

void CheckCache::NoteFormatted(const std::string& file, std::uint64_t content, std::uint64_t circumstances) {
    Entry& entry = entries_[Absolute(file)];
    if (entry.Content == content && entry.Circumstances == circumstances) return;
    entry = Entry{content, circumstances};
    changed_ = true;
}

void CheckCache::Forget(const std::string& file) { changed_ |= entries_.erase(Absolute(file)) != 0; }

void CheckCache::Save() const {
    if (!changed_) return;
    std::string text(kHeader);
    text += '\n';
    for (const auto& [path, entry] : entries_) text += LineOf(path, entry.Content, entry.Circumstances) + '\n';
    try {
        CreateDirectoriesOf(path_);
        WriteFileAtomically(path_, text);
    } catch (const std::exception&) {
    }
}

namespace {

std::uint64_t OptionsHash(const TFormatOptions& options, const CommandLine& commandLine) {
    std::string fields = ZANDREL_VERSION;
    fields += '|' + std::to_string(options.Step) + '|' + std::to_string(options.WordsCorrecting);
    for (const bool flag : {options.CorrectIdentifiers, options.Hyphenation, options.SuppressDouble,
                            options.SuppressInBody, options.IndentBegin, commandLine.SinglePass})
        fields += flag ? '1' : '0';
    fields += '|' + options.HyphenationWords.to_string() + '|' + std::to_string(static_cast<int>(options.Layout));
    fields += '|' + std::to_string(static_cast<int>(commandLine.Eol));
    return ContentHash(fields);
}

}  // namespace

BatchCache::BatchCache(CheckCache& cache, const std::vector<std::string>& paths, const TFormatOptions& options,
                       const CommandLine& commandLine, const IdentifierDictionary& dictionary,
                       const std::uint64_t* declaredSpellings)
    : cache_(cache), passOver_(paths.size(), false) {
    std::uint64_t circumstances = OptionsHash(options, commandLine);
    const bool chained = options.CorrectIdentifiers && declaredSpellings == nullptr;
    if (declaredSpellings != nullptr) circumstances = ContentHash(std::to_string(*declaredSpellings), circumstances);
    if (chained)
        for (const std::string& entry : dictionary.InsertionOrder()) circumstances = ContentHash(entry, circumstances);
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Known known{0, circumstances, false};
        if (paths[i] != "-") try {
            ReadFileInto(paths[i], text);
            known.Content = ContentHash(text);
            known.Read = true;
        } catch (const Exception&) {
        }
        passOver_[i] = known.Read && cache_.Formatted(paths[i], known.Content, known.Circumstances);
        files_[paths[i]] = known;
        // The spellings a later file takes depend on the words of this one.
        if (chained) circumstances = ContentHash(std::to_string(known.Content), circumstances);
    }
}

void BatchCache::Learn(const FileWork& file) {
    const auto found = files_.find(file.Path);
    if (found == files_.end() || !found->second.Read) return;
    if (file.Error.empty() && file.Result.Made && !file.Result.Changed && file.Outcome.Settled)
        cache_.NoteFormatted(file.Path, found->second.Content, found->second.Circumstances);
    else
        cache_.Forget(file.Path);
}

bool CacheApplies(const CommandLine& commandLine, const TFormatOptions& options) {
    if (!options.Cache || commandLine.SaveDictionary || !commandLine.Lines.empty()) return false;
    switch (commandLine.Output) {
    case OutputMode::Check:
    case OutputMode::Diff:
    case OutputMode::InPlace: return true;
    case OutputMode::Default: return options.Replace;
    case OutputMode::Stdout: return false;
    }
    return false;
}

}  // namespace zandrel::cli
