// The documents an editor has open, as the language server holds them: their
// text as the editor last sent it, changed whole or in ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cli/lsp_formatting.h"

namespace zandrel::cli {

struct DocumentRange {
    TextPosition Start;
    TextPosition End;
};

class OpenDocuments {
public:
    struct Document {
        std::string Text;
        std::int64_t Version = 0;
    };

    void Open(const std::string& uri, std::string text, std::int64_t version);
    // Replaces the text, or the part of it in range; raises
    // std::invalid_argument for a document that is not open.
    void Change(const std::string& uri, const std::optional<DocumentRange>& range, std::string_view text,
                std::int64_t version);
    void Close(const std::string& uri) { documents_.erase(uri); }
    // nullptr for a document that is not open.
    const Document* Find(const std::string& uri) const;

private:
    std::unordered_map<std::string, Document> documents_;
};

// The byte offset of position in text: lines end as DocumentLines ends them,
// characters count in UTF-16 code units, and a position past the end of its
// line (or of the text) stands at that end.
std::size_t OffsetOf(std::string_view text, TextPosition position);

// The path a "file:" URI names, its escapes decoded; empty for any other.
std::string PathOfUri(std::string_view uri);

}  // namespace zandrel::cli
