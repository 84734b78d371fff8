// String literals that run over lines, read alike by the engine and by the
// check of its results: a run of an odd number (three or more) of quotes
// that ends its line opens one, which the first later line that starts with
// a run of as many quotes (after blanks) closes; a backquote opens one that
// the next backquote closes, on its own line or a later one. Without its
// closing delimiter an opener is no such literal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/line_source.h"

namespace zandrel {

inline constexpr char kBackquote = '`';

// Where a literal ends: its last line and the place after its closing
// delimiter there.
struct LiteralEnd {
    std::int32_t Line = 0;
    std::size_t End = 0;
};

// The closing delimiters of the literals of one source, looked for on
// request. It remembers where a search found none, so that openers without
// a closing delimiter cost one look at the lines after them in all.
class MultiLineStrings {
public:
    explicit MultiLineStrings(const LineSource& lines) : lines_(lines) {}

    // The length of the opener at line[at] (a quote or a backquote outside
    // strings and comments) going by its own line: 0 where it opens no
    // literal that may run over lines.
    static std::size_t OpenerLength(std::string_view line, std::size_t at);

    // The end of the literal whose opener of length length starts at
    // line[at], line being line index of the source; false when it is
    // never closed.
    bool FindEnd(std::int32_t index, std::string_view line, std::size_t at, std::size_t length, LiteralEnd& end);

private:
    bool FindLaterLine(std::int32_t from, char opener, std::size_t length, LiteralEnd& end);

    const LineSource& lines_;
    std::string scratch_;
    // For an opener (its first byte and length), the first line from which
    // on no line closes it.
    struct Unclosed {
        char Opener;
        std::size_t Length;
        std::int32_t From;
    };
    std::vector<Unclosed> unclosed_;
};

}  // namespace zandrel
