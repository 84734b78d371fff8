#include "platform/qt_question_box.h"

#include <QMessageBox>

#include "platform/application_title.h"

namespace zandrel {

std::unique_ptr<QMessageBox> TQtQuestionBox::CreateBox(QWidget* parent, const std::string& question) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString::fromLatin1(ApplicationTitle),
                                             QString::fromStdString(question),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

TAnswer TQtQuestionBox::AskYesNoCancel(const std::string& question) {
    switch (CreateBox(parent_, question)->exec()) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    default: return TAnswer::Cancel;
    }
}

}  // namespace zandrel
