#include "platform/qt_error_box.h"

#include <QMessageBox>

#include "platform/application_title.h"

namespace zandrel {

void TQtErrorBox::ShowError(const std::string& message) {
    // Messages carry file names as bytes; invalid UTF-8 is shown replaced,
    // not refused.
    QMessageBox::critical(parent_, QString::fromLatin1(ApplicationTitle), QString::fromStdString(ErrorBoxText(message)));
}

}  // namespace zandrel
