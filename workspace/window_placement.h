// The main window's position and state in the settings file: the keys
// "Flags", "ShowCmd", "MinMaxPos" and "NormPos" of the placement section.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zandrel {

class TIniFile;

enum class PlacementState { Normal, Minimized, Maximized };

// Left, top, right and bottom; right and bottom lie just outside.
struct PlacementRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const PlacementRect&) const = default;
};

struct WindowPlacement {
    PlacementState State = PlacementState::Maximized;
    // Absent when the file holds none, or one whose right edge does not lie
    // to the right of its left edge.
    std::optional<PlacementRect> Normal;
};

// A missing or unknown show state gives Maximized, so a fresh installation
// opens the window maximized.
WindowPlacement ReadPlacement(const TIniFile& file, std::string_view section);

// Raises EWriteError when the file cannot be written.
void WritePlacement(const TIniFile& file, std::string_view section, PlacementState state,
                    const PlacementRect& normal);

}  // namespace zandrel
