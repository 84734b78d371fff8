#include "cli/source_text.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/build_profile.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/line_end_search.h"

namespace zandrel::cli {
namespace {

constexpr char kEndOfFile = 26;  // Ctrl+Z

// What the line store keeps of a line: the 16-bit build cuts it at its first
// NUL and at the longest string; the 32-bit build keeps it whole.
std::string_view StoredText(std::string_view line) {
    if constexpr (profile::kIs16Bit) line = line.substr(0, line.find('\0'));
    if constexpr (profile::kMaxStringLength != 0) line = line.substr(0, profile::kMaxStringLength);
    return line;
}

}  // namespace

void ReadFileInto(const std::string& path, std::string& text) {
    const ReadOnlyFile file(path);
    // One byte more than the file holds, so that the read that finds its
    // end needs no more room.
    text.resize(file.Size() > 0 ? static_cast<std::size_t>(file.Size()) + 1 : std::size_t{1} << 16);
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) text.resize(text.size() * 2);
        const ssize_t n = ::read(file.Descriptor(), text.data() + used, text.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            throw EInOutError(InOutErrorText(error), path, error);
        }
        used += static_cast<std::size_t>(n);
    }
    text.resize(used);
}

std::string ReadStandardInput() {
    std::string text;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    return text;
}

bool WriteStandardOutput(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

std::string_view TextAfterEnd(std::string_view text) {
    const std::size_t stop = text.find(kEndOfFile);
    return stop == std::string_view::npos ? std::string_view() : text.substr(stop);
}

bool LastLineEnded(std::string_view text) {
    text.remove_suffix(TextAfterEnd(text).size());
    return text.empty() || text.back() == '\n' || text.back() == '\r';
}

void SplitSourceLines(std::string_view text, std::vector<std::string_view>& lines) {
    text.remove_suffix(TextAfterEnd(text).size());
    lines.clear();
    // Room for every line at once: a long file's lines would take twice
    // their room while they grow.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = FindLineEnd(text, start);
        lines.push_back(StoredText(text.substr(start, end - start)));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
}

}  // namespace zandrel::cli
