// A file's formatted lines with some of their words spelled otherwise: the
// lines of a parallel run's file once an earlier file's spellings are known.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/string_list.h"

namespace zandrel::cli {

// Spelling takes the place of as many bytes at Column of line Line.
struct Respelling {
    std::int32_t Line;
    std::uint32_t Column;
    std::string_view Spelling;
};

// Makes the respellings in lines, in their order, in place: a spelling
// keeps the length of the word it replaces, so no line moves. One that
// does not fit where it points changes nothing.
void RespellLines(TStringList& lines, const std::vector<Respelling>& respellings);

}  // namespace zandrel::cli
