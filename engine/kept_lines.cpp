#include "engine/kept_lines.h"

#include <algorithm>
#include <string>
#include <utility>


namespace zandrel {

std::vector<bool> KeptLines(std::int32_t count, const std::vector<LineRange>& ranges,
                            const std::vector<OffRegion>& regions) {
    std::vector<bool> kept;
    if (!ranges.empty()) {
        kept.assign(static_cast<std::size_t>(count), true);
        for (const LineRange& range : ranges) {
            const std::int32_t first = std::max(range.First, 1);
            const std::int32_t last = std::min(range.Last, count);
            for (std::int32_t line = first; line <= last; ++line) kept[static_cast<std::size_t>(line - 1)] = false;
        }
    }
    for (const OffRegion& region : regions) {
        if (kept.empty()) kept.assign(static_cast<std::size_t>(count), false);
        const std::int32_t last = std::min(region.Last, count - 1);
        for (std::int32_t line = region.First; line <= last; ++line) kept[static_cast<std::size_t>(line)] = true;
    }
    return kept;
}

void SpliceKeptLines(const LineSource& source, const std::vector<bool>& kept, const TStringList& output,
                     const std::vector<std::int32_t>& origins, TStringList& result) {
    result.Clear();
    std::string scratch;
    std::size_t next = 0;  // the first output line not yet placed
    const std::size_t outputCount = std::min(origins.size(), output.size());
    for (std::int32_t line = 0; line < source.Count(); ++line) {
        const bool keep = static_cast<std::size_t>(line) < kept.size() && kept[static_cast<std::size_t>(line)];
        if (keep) result.Add(source.ViewLine(line, scratch));
        // The output lines of this source line, and of any before it that
        // were not placed: origins only grow.
        for (; next < outputCount && origins[next] <= line; ++next) {
            if (!keep) result.Add(output.Entry(next));
        }
    }
}

void NormalizeKeepingOffRegions(const LineSource& input, EngineLists lists, const TFormatOptions& options,
                                RunHost* host) {
    std::vector<std::int32_t> origins;
    std::vector<OffRegion> regions;
    lists.SourceLines = &origins;
    lists.OffRegions = &regions;
    NormalizeSource(input, lists, options, host);
    if (regions.empty()) return;
    const TStringList formatted = std::move(lists.OutputLines);
    SpliceKeptLines(input, KeptLines(input.Count(), {}, regions), formatted, origins, lists.OutputLines);
}

}  // namespace zandrel
