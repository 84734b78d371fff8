#include "textview/big_text_color.h"

namespace zandrel {
namespace {

constexpr TColor kSystemColorFlag = 0x80000000;

// The nearest palette role for each system colour index; indices without a
// sensible role fall back to the window colours.
QColor SystemColor(std::uint32_t index, const QPalette& palette) {
    switch (index) {
        case 0:  // scroll bar
        case 15:  // button face
        case 4:  // menu
        case 10:  // active border
        case 11:  // inactive border
            return palette.color(QPalette::Button);
        case 1:  // desktop
        case 12:  // application workspace
            return palette.color(QPalette::Dark);
        case 2:  // active caption
        case 13:  // highlight
            return palette.color(QPalette::Highlight);
        case 3:  // inactive caption
            return palette.color(QPalette::Inactive, QPalette::Highlight);
        case 6:  // window frame
        case 21:  // 3-D dark shadow
            return palette.color(QPalette::Shadow);
        case 7:  // menu text
        case 18:  // button text
            return palette.color(QPalette::ButtonText);
        case 8:  // window text
            return palette.color(QPalette::Text);
        case 9:  // caption text
        case 14:  // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 16:  // button shadow
            return palette.color(QPalette::Mid);
        case 17:  // grey text
        case 19:  // inactive caption text
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 20:  // button highlight
            return palette.color(QPalette::Light);
        case 22:  // 3-D light
            return palette.color(QPalette::Midlight);
        case 23:  // tooltip text
            return palette.color(QPalette::ToolTipText);
        case 24:  // tooltip background
            return palette.color(QPalette::ToolTipBase);
        case 5:  // window
        default:
            return palette.color(QPalette::Base);
    }
}

}  // namespace

QColor ToQColor(TColor color, const QPalette& palette) {
    if ((color & kSystemColorFlag) != 0) return SystemColor(color & 0xFF, palette);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace zandrel
