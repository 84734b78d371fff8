// Lines a run gives back as written: those outside the line ranges a caller
// asked for, and those in regions marked off. The whole source is still
// formatted, so that its structure is read through them; the kept lines
// then take the place of what they were formatted into.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/normalizer.h"
#include "engine/off_regions.h"
#include "platform/line_source.h"
#include "platform/string_list.h"

namespace zandrel {

// Source lines First to Last, 1-based and both included, as a user counts.
struct LineRange {
    std::int32_t First;
    std::int32_t Last;
};

// For each of count source lines whether it is kept as written: every line
// outside ranges (when there are any) and every line of a region marked off.
// Empty when no line is kept, as for most sources.
std::vector<bool> KeptLines(std::int32_t count, const std::vector<LineRange>& ranges,
                            const std::vector<OffRegion>& regions);

// Fills result with output, but for the kept source lines: each is copied as
// written in place of the output lines made from it, origins giving for each
// output line the 0-based source line it came from (as NormalizeSource
// notes them, in order).
void SpliceKeptLines(const LineSource& source, const std::vector<bool>& kept, const TStringList& output,
                     const std::vector<std::int32_t>& origins, TStringList& result);

// One run, as NormalizeSource makes it, whose regions marked off come back
// as written: the desktop program's Run.
void NormalizeKeepingOffRegions(const LineSource& input, EngineLists lists, const TFormatOptions& options,
                                RunHost* host = nullptr);

}  // namespace zandrel
