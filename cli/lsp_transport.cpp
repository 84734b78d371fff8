#include "cli/lsp_transport.h"

#include <charconv>

#include "platform/ascii_case.h"

namespace zandrel::cli {
namespace {

// A header line longer than this is nobody's: only its start is kept.
constexpr std::size_t kLongestHeaderLine = 1024;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The length a "Content-Length" header line gives, or false.
bool ReadContentLength(std::string_view line, std::size_t& length) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !EqualsIgnoreCase(Trimmed(line.substr(0, colon)), "content-length"))
        return false;
    const std::string_view value = Trimmed(line.substr(colon + 1));
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    return error == std::errc() && end == value.data() + value.size() && !value.empty();
}

}  // namespace

bool MessageReader::ReadHeaderLine(std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::getc(in_)) != EOF && c != '\n') {
        if (line.size() < kLongestHeaderLine) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return c != EOF || !line.empty();
}

MessageReader::Status MessageReader::Next(std::string& body) {
    std::string line;
    std::size_t length = 0;
    bool haveLength = false;
    bool sawLine = false;
    for (;;) {
        if (!ReadHeaderLine(line)) return Status::End;
        if (line.empty()) {
            if (!sawLine) continue;  // blank lines between messages
            break;
        }
        sawLine = true;
        std::size_t value = 0;
        if (ReadContentLength(line, value)) {
            length = value;
            haveLength = true;
        }
    }
    if (!haveLength) return Status::BadHeader;
    if (length > kLongestBody) {
        // Passed over, so that the next message can still be read.
        for (std::size_t i = 0; i < length; ++i)
            if (std::getc(in_) == EOF) return Status::End;
        return Status::BadHeader;
    }
    body.resize(length);
    const std::size_t read = length == 0 ? 0 : std::fread(body.data(), 1, length, in_);
    if (read != length) return Status::End;
    return Status::Message;
}

void MessageWriter::Write(std::string_view body) {
    const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    const std::lock_guard<std::mutex> lock(mutex_);
    std::fwrite(header.data(), 1, header.size(), out_);
    std::fwrite(body.data(), 1, body.size(), out_);
    std::fflush(out_);
}

}  // namespace zandrel::cli
