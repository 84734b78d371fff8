// Look-ahead on the scan line for the modern layout: what follows a token on
// its line, where a rule cannot wait for the tokens to come.
#include "engine/char_classes.h"
#include "engine/format_run.h"
#include "engine/modern_layout.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

bool IsLineBlank(char c) { return c == ' ' || c == '\t'; }

// Past blanks and the comments that close on the line.
std::size_t SkipBlanksAndComments(std::string_view line, std::size_t pos) {
    for (;;) {
        while (pos < line.size() && IsLineBlank(line[pos])) ++pos;
        if (pos < line.size() && line[pos] == '{') {
            const std::size_t close = line.find('}', pos);
            if (close == std::string_view::npos) return line.size();
            pos = close + 1;
        } else if (line.substr(pos).starts_with("(*")) {
            const std::size_t close = line.find("*)", pos + 2);
            if (close == std::string_view::npos) return line.size();
            pos = close + 2;
        } else {
            return pos;
        }
    }
}

std::size_t WordEndAt(std::string_view line, std::size_t pos) {
    while (pos < line.size() && IsWordByte(line[pos])) ++pos;
    return pos;
}

// The reserved words a generic list may hold: a type argument, or a
// constraint of a type parameter.
bool MayStandInGenericList(int id) {
    return id == id::String || id == id::Class || id == id::Record || id == id::Constructor || id == id::Object;
}

}  // namespace

std::string_view NextWordOnLine(const RunState& state, std::size_t from) {
    const std::string_view line = state.ScanLine.View();
    const std::size_t start = SkipBlanksAndComments(line, from);
    return line.substr(start, WordEndAt(line, start) - start);
}

bool NameMayFollowOnLine(const RunState& state, std::size_t from) {
    const std::string_view line = state.ScanLine.View();
    const std::size_t start = SkipBlanksAndComments(line, from);
    if (start == line.size() || line.substr(start).starts_with("//")) return true;
    const std::string_view word = line.substr(start, WordEndAt(line, start) - start);
    return !word.empty() && !(word[0] >= '0' && word[0] <= '9') && LookupReservedWord(word) == 0;
}

bool SemicolonFollowsOnLine(const RunState& state, std::size_t from) {
    const std::string_view line = state.ScanLine.View();
    const std::size_t start = SkipBlanksAndComments(line, from);
    return start < line.size() && line[start] == ';';
}

bool GenericListFollows(const RunState& state, std::size_t from) {
    const std::string_view line = state.ScanLine.View();
    int depth = 1;
    bool constraints = false;  // a ":" was met: ";" separates parameters
    std::size_t pos = from;
    for (;;) {
        pos = SkipBlanksAndComments(line, pos);
        if (pos >= line.size()) return false;
        const char c = line[pos];
        if (c == '>') {
            ++pos;
            if (--depth == 0) return true;
        } else if (c == '<') {
            ++depth;
            ++pos;
        } else if (c == ',' || c == '.' || c == ':' || (c == ';' && constraints)) {
            constraints = constraints || c == ':';
            ++pos;
        } else if (IsWordByte(c) && !(c >= '0' && c <= '9')) {
            const std::size_t end = WordEndAt(line, pos);
            const int id = LookupReservedWord(line.substr(pos, end - pos));
            if (id != 0 && !MayStandInGenericList(id)) return false;
            pos = end;
        } else {
            return false;
        }
    }
}

}  // namespace zandrel
