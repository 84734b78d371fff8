#include "platform/qt_open_dialog.h"

#include <QFile>
#include <QFileDialog>

#include "platform/file_filter.h"

namespace zandrel {

void TQtOpenDialog::Configure(QFileDialog& dialog, const OpenDialogRequest& request) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setWindowTitle(QStringLiteral("Open"));
    SetDialogFilter(dialog, request.Filter, request.FilterIndex, request.DefaultExt);
}

std::vector<std::string> TQtOpenDialog::Execute(const OpenDialogRequest& request) {
    QFileDialog dialog(parent_);
    Configure(dialog, request);
    std::vector<std::string> names;
    if (dialog.exec() != QDialog::Accepted) return names;
    for (const auto& name : dialog.selectedFiles()) names.push_back(QFile::encodeName(name).toStdString());
    return names;
}

}  // namespace zandrel
