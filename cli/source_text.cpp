#include "cli/source_text.h"

#include <cstdio>
#include <cstring>

#include "platform/build_profile.h"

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

// Where the line starting at start ends: at the next CR or LF, or at the end.
std::size_t LineEnd(std::string_view text, std::size_t start) {
    const char* const begin = text.data() + start;
    const char* const end = text.data() + text.size();
    for (const char* at = begin; at < end; ++at)
        if (*at == '\r' || *at == '\n') return static_cast<std::size_t>(at - text.data());
    return text.size();
}

}  // namespace

std::string ReadStandardInput() {
    std::string text;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    return text;
}

bool WriteStandardOutput(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

void SplitSourceLines(std::string_view text, std::vector<std::string>& lines) {
    const void* stop = text.empty() ? nullptr : std::memchr(text.data(), kEndOfFile, text.size());
    if (stop != nullptr)
        text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - text.data()));
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = LineEnd(text, start);
        const std::string_view line = StoredText(text.substr(start, end - start));
        if (count < lines.size()) lines[count].assign(line);
        else lines.emplace_back(line);
        ++count;
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    lines.resize(count);
}

}  // namespace zandrel::cli
