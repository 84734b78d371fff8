// Turning the lines' colours into Qt colours: RGB values as they are, system
// colours through the widget's palette.
#pragma once

#include <QColor>
#include <QPalette>

#include "textview/text_attributes.h"

namespace zandrel {

// System colours the windows use besides clWindow and clWindowText.
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clGrayText = 0x80000011;

QColor ToQColor(TColor color, const QPalette& palette);

}  // namespace zandrel
