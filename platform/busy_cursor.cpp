#include "platform/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zandrel {

void SetBusyCursor(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace zandrel
