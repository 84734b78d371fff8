#include "platform/qt_save_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/file_filter.h"

namespace zandrel {

void TQtSaveDialog::Configure(QFileDialog& dialog, const SaveDialogRequest& request) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    dialog.setWindowTitle(QStringLiteral("Save As"));
    SetDialogFilter(dialog, request.Filter, request.FilterIndex, request.DefaultExt);
    if (!request.FileName.empty()) {
        const QFileInfo proposed(QFile::decodeName(QByteArray::fromStdString(request.FileName)));
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
}

std::string TQtSaveDialog::Execute(const SaveDialogRequest& request) {
    QFileDialog dialog(parent_);
    Configure(dialog, request);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList names = dialog.selectedFiles();
    return names.isEmpty() ? std::string() : QFile::encodeName(names.front()).toStdString();
}

}  // namespace zandrel
