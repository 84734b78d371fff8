#include "workspace/placeholder_window.h"

#include "platform/help_context.h"

namespace zandrel {

TPlaceholderWindow::TPlaceholderWindow(const QString& caption, int helpContext, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(caption);
    SetHelpContext(this, helpContext);
    resize(320, 240);
}

}  // namespace zandrel
