#include "cli/lsp_documents.h"

#include <stdexcept>

namespace zandrel::cli {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The offset of the start of line, or the text's size past its last line.
std::size_t LineStart(std::string_view text, std::int32_t line) {
    std::size_t at = 0;
    for (std::int32_t passed = 0; passed < line; ++passed) {
        const std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) return text.size();
        at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return at;
}

}  // namespace

void OpenDocuments::Open(const std::string& uri, std::string text, std::int64_t version) {
    documents_[uri] = Document{std::move(text), version};
}

void OpenDocuments::Change(const std::string& uri, const std::optional<DocumentRange>& range, std::string_view text,
                           std::int64_t version) {
    const auto found = documents_.find(uri);
    if (found == documents_.end()) throw std::invalid_argument("a change to " + uri + ", which is not open");
    Document& document = found->second;
    if (range) {
        const std::size_t start = OffsetOf(document.Text, range->Start);
        const std::size_t end = std::max(start, OffsetOf(document.Text, range->End));
        document.Text.replace(start, end - start, text);
    } else {
        document.Text = std::string(text);
    }
    document.Version = version;
}

const OpenDocuments::Document* OpenDocuments::Find(const std::string& uri) const {
    const auto found = documents_.find(uri);
    return found == documents_.end() ? nullptr : &found->second;
}

std::size_t OffsetOf(std::string_view text, TextPosition position) {
    if (position.Line < 0) return 0;
    std::size_t at = LineStart(text, position.Line);
    for (std::int32_t units = 0; at < text.size() && text[at] != '\r' && text[at] != '\n';) {
        std::size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        units += Utf16Length(text.substr(at, end - at));
        if (units > position.Character) break;
        at = end;
    }
    return at;
}

std::string PathOfUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (!uri.starts_with(kScheme)) return {};
    uri.remove_prefix(kScheme.size());
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return {};
    uri.remove_prefix(slash);  // past a host name, "localhost" or none
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        const int high = uri[i] == '%' && i + 2 < uri.size() ? HexValue(uri[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(uri[i + 2]) : -1;
        if (low >= 0) {
            path.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            path.push_back(uri[i]);
        }
    }
    return path;
}

}  // namespace zandrel::cli
