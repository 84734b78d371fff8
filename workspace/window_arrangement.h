// Where a new document window opens, and the Window menu's arrangements.
#pragma once

#include <optional>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zandrel {

// Text a new document window shows at least, where the frame has room.
inline constexpr int kDocumentColumns = 80;
inline constexpr int kDocumentRows = 30;

// The place of a new document window of the wanted size in a client area
// of the given size: a step down and right from the last window, or at the
// top left when there is none or the window would not fit there; never
// larger than the area.
QRect CascadedPlace(QSize area, QSize wanted, std::optional<QPoint> last, int step);

}  // namespace zandrel
