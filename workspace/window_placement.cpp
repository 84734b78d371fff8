/*
 * Converts the main window's state and normal rectangle to and from text and integer entries in
 * one settings section. Reading folds several show codes into three states and accepts the
 * rectangle only if all four numbers parse and it has positive width. Writing emits one code per
 * state, and the rectangle in the order the reader indexes it. Nothing is kept between calls.
 */
#include "workspace/window_placement.h"

#include <array>
#include <string>

#include "platform/profile_file.h"

namespace zandrel {
namespace {

// Show states as the file keeps them.
constexpr std::int32_t kShowNormal = 1;
constexpr std::int32_t kShowMinimized = 2;
constexpr std::int32_t kShowMaximized = 3;

PlacementState StateOfShowCmd(std::int32_t showCmd) {
    switch (showCmd) {
    case 1:
    case 5:
    case 9: return PlacementState::Normal;
    case 2:
    case 6: return PlacementState::Minimized;
    default: return PlacementState::Maximized;
    }
}

// Not an exact inverse of StateOfShowCmd: a stored 5 or 9 reads as Normal and is written back as
// 1.
std::int32_t ShowCmdOfState(PlacementState state) {
    switch (state) {
    case PlacementState::Normal: return kShowNormal;
    case PlacementState::Minimized: return kShowMinimized;
    case PlacementState::Maximized: return kShowMaximized;
    }
    // Reached only if state holds a value outside the three enumerators.
    return kShowMaximized;
}

// Four integers separated by ","; nothing else.
std::optional<std::array<std::int32_t, 4>> ParseFour(std::string_view text) {
    std::array<std::int32_t, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The last field has no comma to find, so it takes all remaining text; "10,20,810" fails
        // at the third field.
        const auto comma = i + 1 < values.size() ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        const auto value = ParseInteger(text.substr(0, comma));
        if (!value) return std::nullopt;
        values[i] = *value;
        // For the last field comma equals text.size(), and remove_prefix past the end is
        // undefined, hence the cap.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return values;
}

std::string JoinFour(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d);
}

}  // namespace

WindowPlacement ReadPlacement(const TIniFile& file, std::string_view section) {
    WindowPlacement placement;
    // The default 0 matches no case in StateOfShowCmd and so falls through to Maximized.
    placement.State = StateOfShowCmd(file.ReadInteger(section, "ShowCmd", 0));
    if (const auto rect = ParseFour(file.ReadString(section, "NormPos", ""))) {
        const PlacementRect normal{(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
        if (normal.Right > normal.Left) placement.Normal = normal;
    }
    return placement;
}

void WritePlacement(const TIniFile& file, std::string_view section, PlacementState state,
                    const PlacementRect& normal) {
    file.WriteInteger(section, "Flags", 0);
    file.WriteInteger(section, "ShowCmd", ShowCmdOfState(state));
    // The minimized and maximized positions are left to the window system.
    file.WriteString(section, "MinMaxPos", JoinFour(-1, -1, -1, -1));
    file.WriteString(section, "NormPos", JoinFour(normal.Left, normal.Top, normal.Right, normal.Bottom));
}

}  // namespace zandrel
