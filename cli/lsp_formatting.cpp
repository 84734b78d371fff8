#include "cli/lsp_formatting.h"

#include <algorithm>

#include "cli/file_formatter.h"
#include "cli/line_ends.h"
#include "cli/line_list_view.h"
#include "cli/unified_diff.h"
#include "engine/normalizer.h"
#include "platform/string_list.h"

namespace zandrel::cli {
namespace {

// The lines of text with their line ends, the last one perhaps without.
std::vector<std::string> LinesWithEnds(std::string_view text) {
    const std::vector<std::string_view> lines = DocumentLines(text);
    std::vector<std::string> withEnds;
    withEnds.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const char* const end = i + 1 < lines.size() ? lines[i + 1].data() : text.data() + text.size();
        withEnds.emplace_back(lines[i].data(), end);
    }
    return withEnds;
}

// Where the document ends.
TextPosition EndOf(const std::vector<std::string>& lines) {
    const std::int32_t count = static_cast<std::int32_t>(lines.size());
    if (lines.empty()) return {0, 0};
    const std::string& last = lines.back();
    if (last.back() == '\n' || last.back() == '\r') return {count, 0};
    return {count - 1, Utf16Length(last)};
}

// A diagnostic over the whole of line (counted from 1, as messages count).
Diagnostic LineDiagnostic(DiagnosticSeverity severity, std::string_view message, std::int32_t line,
                          const std::vector<std::string_view>& lines) {
    const std::int32_t count = static_cast<std::int32_t>(lines.size());
    const std::int32_t index = std::clamp(line - 1, 0, std::max(count - 1, 0));
    const std::int32_t width = index < count ? Utf16Length(lines[static_cast<std::size_t>(index)]) : 0;
    return Diagnostic{{index, 0}, {index, width}, severity, std::string(message)};
}

// "Unexpected reserved word ELSE. Line 12" at line 12; one that names no
// line at the first.
Diagnostic WarningDiagnostic(std::string_view warning, const std::vector<std::string_view>& lines) {
    const RunWarningParts parts = SplitRunWarning(warning);
    return LineDiagnostic(DiagnosticSeverity::Warning, parts.Message, std::max(parts.Line, 1), lines);
}

}  // namespace

std::vector<std::string_view> DocumentLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachTextLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::int32_t Utf16Length(std::string_view text) {
    std::int32_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // goes on a sequence
        units += (byte & 0xF8) == 0xF0 ? 2 : 1;  // beyond the 16-bit plane: a surrogate pair
    }
    return units;
}

DocumentFormatting FormatDocument(std::string_view text, const TFormatOptions& options, SpellingSource& spellings,
                                  const std::vector<LineRange>& ranges, bool singlePass) {
    const std::vector<std::string_view> lines = DocumentLines(text);
    FileFormatter formatter(options, singlePass);
    formatter.SetLineRanges(ranges);
    FormatOutcome outcome;
    formatter.Format(LineListView(lines), spellings, outcome);

    DocumentFormatting result;
    for (const std::string_view warning : outcome.Warnings)
        result.Diagnostics.push_back(WarningDiagnostic(warning, lines));
    if (!outcome.Settled)
        result.Diagnostics.push_back(
            LineDiagnostic(DiagnosticSeverity::Warning, "formatting does not settle", 1, lines));
    if (!outcome.Verification.Same) {
        result.Diagnostics.push_back(LineDiagnostic(DiagnosticSeverity::Error,
                                                    "result differs from the source; it is not applied",
                                                    outcome.Verification.InputLine, lines));
        return result;
    }
    result.Edits = LineEdits(text, JoinLines(outcome.Output, DetectLineEnd(text)));
    return result;
}

std::vector<TextEdit> LineEdits(std::string_view oldText, std::string_view newText) {
    const std::vector<std::string> oldLines = LinesWithEnds(oldText);
    const std::vector<std::string> newLines = LinesWithEnds(newText);
    std::vector<TextEdit> edits;
    for (const LineChange& change : FindLineChanges(oldLines, newLines)) {
        TextEdit edit;
        edit.Start = {static_cast<std::int32_t>(change.OldBegin), 0};
        edit.End = change.OldEnd < oldLines.size() ? TextPosition{static_cast<std::int32_t>(change.OldEnd), 0}
                                                   : EndOf(oldLines);
        for (std::size_t i = change.NewBegin; i < change.NewEnd; ++i) edit.NewText += newLines[i];
        edits.push_back(std::move(edit));
    }
    return edits;
}

}  // namespace zandrel::cli
