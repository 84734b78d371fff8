#include "engine/off_regions.h"

#include <array>

#include "engine/format_run.h"
#include "platform/ascii_case.h"

namespace zandrel {
namespace {

struct MarkerText {
    std::string_view Text;  // the comment's body, lower case, without blanks
    FormatMarker Marker;
    std::uint8_t Family;
    bool BracesOnly;  // "{(*}" is a marker, a line comment "// (*" is not
};

constexpr std::array<MarkerText, 8> kMarkers = {{
    {"zandrel-fmtoff", FormatMarker::Off, 0, false},
    {"zandrel-fmton", FormatMarker::On, 0, false},
    {"(*", FormatMarker::Off, 1, true},
    {"*)", FormatMarker::On, 1, true},
    {"jcf:format=off", FormatMarker::Off, 2, false},
    {"jcf:format=on", FormatMarker::On, 2, false},
    {"pasfmtoff", FormatMarker::Off, 3, false},
    {"pasfmton", FormatMarker::On, 3, false},
}};

// The longest body a marker has: a comment holding more is none.
constexpr std::size_t kLongestBody = 16;

bool IsCommentBlank(char c) { return c == ' ' || c == '\t'; }

// The comment that starts at start of line, up to its closing delimiter on
// the same line; empty when it closes on a later one.
std::string_view CommentOnLine(std::string_view line, std::size_t start) {
    const std::string_view rest = line.substr(start);
    if (rest.starts_with("//")) return rest;
    const std::size_t close = rest.starts_with("{") ? rest.find('}', 1) : rest.find("*)", 2);
    if (close == std::string_view::npos) return {};
    return rest.substr(0, close + (rest.front() == '{' ? 1 : 2));
}

}  // namespace

MarkerReading ReadFormatMarker(std::string_view comment) {
    std::string_view body;
    bool braces = false;
    if (comment.starts_with("//")) {
        body = comment.substr(2);
    } else if (comment.size() >= 2 && comment.front() == '{' && comment.back() == '}') {
        body = comment.substr(1, comment.size() - 2);
        braces = true;
    } else if (comment.size() >= 4 && comment.starts_with("(*") && comment.ends_with("*)")) {
        body = comment.substr(2, comment.size() - 4);
    } else {
        return {};
    }
    // Folded into a buffer of its own: a run reads every comment it opens.
    std::array<char, kLongestBody> folded;
    std::size_t length = 0;
    for (const char c : body) {
        if (IsCommentBlank(c)) continue;
        if (length == folded.size()) return {};
        folded[length++] = AsciiLower(c);
    }
    const std::string_view text(folded.data(), length);
    for (const MarkerText& marker : kMarkers)
        if (text == marker.Text && (braces || !marker.BracesOnly)) return {marker.Marker, marker.Family};
    return {};
}

void NoteFormatMarker(FormatRun& run, std::size_t start) {
    std::vector<OffRegion>& regions = *run.Lists.OffRegions;
    const MarkerReading reading = ReadFormatMarker(CommentOnLine(run.State.ScanLine.View(), start));
    const std::int32_t line = run.State.LineIndex;
    const bool open = !regions.empty() && regions.back().Last == OffRegion::kToTheEnd;
    if (!open && reading.Marker == FormatMarker::Off) regions.push_back({line, OffRegion::kToTheEnd, reading.Family});
    else if (open && reading.Marker == FormatMarker::On && reading.Family == regions.back().Family)
        regions.back().Last = line;
}

}  // namespace zandrel
