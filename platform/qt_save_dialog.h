// The program's save-file dialog: Qt's own dialog, never the desktop's, so
// that it looks and behaves the same everywhere. Qt asks the overwrite
// question itself.
#pragma once

#include "platform/save_dialog.h"

class QFileDialog;
class QWidget;

namespace zandrel {

class TQtSaveDialog : public SaveDialog {
public:
    explicit TQtSaveDialog(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::string Execute(const SaveDialogRequest& request) override;

    // Sets up a dialog for request without showing it.
    static void Configure(QFileDialog& dialog, const SaveDialogRequest& request);

private:
    QWidget* parent_;
};

}  // namespace zandrel
