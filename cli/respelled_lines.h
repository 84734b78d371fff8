// A file's formatted lines with some of their words spelled otherwise: the
// lines of a parallel run's file once an earlier file's spellings are known.
#pragma once

#include <cstdint>
#include <string>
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

// Fills respelled with the lines of lines, the respellings made in their
// order on each line. Sorts respellings by line, keeping that order.
void RespellLines(const TStringList& lines, std::vector<Respelling>& respellings, TStringList& respelled);

}  // namespace zandrel::cli
