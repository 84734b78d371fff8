// TMainForm's Window menu and the place of each new document window.
#include "workspace/window_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "textview/big_text.h"
#include "workspace/main_form.h"
#include "workspace/mdi_child.h"

namespace zandrel {
namespace {

// The most recently opened document window, other than window, that is
// neither minimized nor hidden.
QMdiSubWindow* PreviousWindow(const QMdiArea& area, const QMdiSubWindow* window) {
    const auto windows = area.subWindowList(QMdiArea::CreationOrder);
    for (auto other = windows.rbegin(); other != windows.rend(); ++other) {
        if (*other != window && !(*other)->isMinimized() && !(*other)->isHidden()) return *other;
    }
    return nullptr;
}

// Restoring a window activates it; the window active before stays so.
void RestoreMinimized(QMdiArea& area) {
    QMdiSubWindow* const active = area.currentSubWindow();
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (window->isMinimized()) window->showNormal();
    }
    if (active != nullptr) area.setActiveSubWindow(active);
}

}  // namespace

QRect CascadedPlace(QSize area, QSize wanted, std::optional<QPoint> last, int step) {
    const QSize size = wanted.boundedTo(area);
    QPoint place = last ? *last + QPoint(step, step) : QPoint(0, 0);
    if (place.x() < 0 || place.y() < 0 || place.x() + size.width() > area.width() ||
        place.y() + size.height() > area.height()) {
        place = QPoint(0, 0);
    }
    return QRect(place, size);
}

void TMainForm::PlaceNewWindow(QMdiSubWindow& window, const TBigText& text) {
    // The window's frame and title bar are its contents margins.
    const QMargins frame = window.contentsMargins();
    const QSize wanted = text.SizeForText(kDocumentColumns, kDocumentRows) +
                         QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QMdiSubWindow* previous = PreviousWindow(*ClientArea, &window);
    const std::optional<QPoint> last = previous != nullptr ? std::optional(previous->pos()) : std::nullopt;
    window.setGeometry(CascadedPlace(ClientArea->viewport()->size(), wanted, last, frame.top()));
}

void TMainForm::WindowCascadeItemClick() {
    ClientArea->cascadeSubWindows();
}

void TMainForm::WindowTileItemClick() {
    // Minimized windows take part too: a tile leaves none out.
    RestoreMinimized(*ClientArea);
    ClientArea->tileSubWindows();
}

void TMainForm::WindowArrangeItemClick() {
    // Minimized windows in rows along the bottom, left to right.
    int left = 0;
    int bottom = ClientArea->viewport()->height();
    for (QMdiSubWindow* window : ClientArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized()) continue;
        if (left > 0 && left + window->width() > ClientArea->viewport()->width()) {
            left = 0;
            bottom -= window->height();
        }
        window->move(left, bottom - window->height());
        left += window->width();
    }
}

void TMainForm::WindowMinimizeItemClick() {
    const std::vector<TMDIChild*> children = MDIChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->parentWidget()->showMinimized();
}

}  // namespace zandrel
