// What the language server makes of a document: the edits that format it,
// a run of changed lines each, and the diagnostics of the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format_options.h"
#include "engine/spelling_source.h"
#include "engine/kept_lines.h"

namespace zandrel::cli {

// A place in a document as editors count: lines from 0, characters from 0
// in UTF-16 code units of the line's UTF-8 text.
struct TextPosition {
    std::int32_t Line = 0;
    std::int32_t Character = 0;
    bool operator==(const TextPosition&) const = default;
};

struct TextEdit {
    TextPosition Start;
    TextPosition End;
    std::string NewText;
    bool operator==(const TextEdit&) const = default;
};

enum class DiagnosticSeverity { Error = 1, Warning = 2 };

struct Diagnostic {
    TextPosition Start;
    TextPosition End;
    DiagnosticSeverity Severity = DiagnosticSeverity::Warning;
    std::string Message;
};

struct DocumentFormatting {
    std::vector<TextEdit> Edits;  // none for a refused result
    std::vector<Diagnostic> Diagnostics;
};

// The document's lines as editors split them: at CR LF, LF or CR. A line
// end at the very end adds no empty line.
std::vector<std::string_view> DocumentLines(std::string_view text);

// The number of UTF-16 code units of UTF-8 text; a byte that starts no
// UTF-8 sequence counts as one.
std::int32_t Utf16Length(std::string_view text);

// Formats text as zandrel-fmt formats a file, with options, against
// spellings, which runs look up and may grow; with ranges, only those lines
// may change. A result refused by the check gives no edits and an error.
DocumentFormatting FormatDocument(std::string_view text, const TFormatOptions& options, SpellingSource& spellings,
                                  const std::vector<LineRange>& ranges, bool singlePass);

// The edits that turn oldText into newText: one for each run of changed
// lines, line ends included.
std::vector<TextEdit> LineEdits(std::string_view oldText, std::string_view newText);

}  // namespace zandrel::cli
