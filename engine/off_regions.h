// Regions of a source that formatting leaves as written: from a comment that
// turns formatting off to the one that turns it on again. Other formatters'
// markers count too, so that code bases using them can switch.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace zandrel {

// What a comment (with its delimiters) says about formatting.
enum class FormatMarker : std::uint8_t { None, Off, On };

// The marker a whole comment is, and the family it belongs to: an "off"
// ends only at an "on" of its own family. Letter case and blanks inside the
// comment do not count.
struct MarkerReading {
    FormatMarker Marker = FormatMarker::None;
    std::uint8_t Family = 0;
};
MarkerReading ReadFormatMarker(std::string_view comment);

// Source lines First to Last (0-based, both included) marked off, as a run
// finds them: from the line of an "off" comment to that of the matching
// "on"; a region never closed runs to the end.
struct OffRegion {
    static constexpr std::int32_t kToTheEnd = std::numeric_limits<std::int32_t>::max();
    std::int32_t First = 0;
    std::int32_t Last = kToTheEnd;
    std::uint8_t Family = 0;
    bool operator==(const OffRegion&) const = default;
};

}  // namespace zandrel
