#include "platform/qt_error_box.h"

#include <QMessageBox>

#include "platform/application_title.h"

namespace zandrel {

std::unique_ptr<QMessageBox> TQtErrorBox::CreateBox(QWidget* parent, const std::string& message) {
    // Messages carry file names as bytes; invalid UTF-8 is shown replaced,
    // not refused.
    return std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle),
                                         QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok, parent);
}

void TQtErrorBox::ShowError(const std::string& message) {
    CreateBox(parent_, message)->exec();
}

}  // namespace zandrel
