// Colours and the per-line display record kept beside each line's text.
#pragma once

#include <cstdint>

namespace zandrel {

// An RGB value (0x00BBGGRR), or a system colour: 0x80000000 + its index.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;

// Horizontal placement of a line: 0 left, 1 centred, 2 right.
enum class TAlignment : std::uint8_t { Left = 0, Centered = 1, Right = 2 };

// A set of font styles, one bit each.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1u << 0;
inline constexpr TFontStyles fsItalic = 1u << 1;
inline constexpr TFontStyles fsUnderline = 1u << 2;
inline constexpr TFontStyles fsStrikeOut = 1u << 3;

struct TTextAttributes {
    TColor ForeColor = clBlack;
    TColor BackColor = clWhite;
    TAlignment Alignment = TAlignment::Left;
    TFontStyles Style = 0;
};

}  // namespace zandrel
