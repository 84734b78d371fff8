#include "workspace/form_placement.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/profile_file.h"
#include "workspace/window_placement.h"

namespace zandrel {

namespace {

// A place kept from a screen that is gone (a monitor unplugged, another
// resolution) would put the window where nobody can see it.
bool OnSomeScreen(const QRect& place) {
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&place](const QScreen* screen) { return screen->availableGeometry().intersects(place); });
}

}  // namespace

void TFormPlacement::Restore(QWidget& window) const {
    const WindowPlacement placement = ReadPlacement(TIniFile(fileName_), section_);
    if (placement.Normal) {
        const PlacementRect& rect = *placement.Normal;
        const QRect place(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
        if (OnSomeScreen(place)) window.setGeometry(place);
    }
    switch (placement.State) {
    case PlacementState::Normal: window.setWindowState(Qt::WindowNoState); break;
    case PlacementState::Minimized: window.setWindowState(Qt::WindowMinimized); break;
    case PlacementState::Maximized: window.setWindowState(Qt::WindowMaximized); break;
    }
}

void TFormPlacement::Save(const QWidget& window) {
    const Qt::WindowStates states = window.windowState();
    const PlacementState state = states.testFlag(Qt::WindowMinimized)   ? PlacementState::Minimized
                                 : states.testFlag(Qt::WindowMaximized) ? PlacementState::Maximized
                                                                        : PlacementState::Normal;
    // The rectangle the window returns to from the maximized or minimized state.
    QRect normal = window.normalGeometry();
    if (!normal.isValid() || state == PlacementState::Normal) normal = window.geometry();
    // A first start may find no configuration directory yet.
    QDir().mkpath(QFileInfo(QFile::decodeName(QByteArray::fromStdString(fileName_))).absolutePath());
    WritePlacement(TIniFile(fileName_), section_, state,
                   PlacementRect{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()});
    saved_ = true;
}

}  // namespace zandrel
