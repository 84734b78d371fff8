// The program's open-file dialog: Qt's own dialog, never the desktop's, so
// that it looks and behaves the same everywhere.
#pragma once

#include "platform/open_dialog.h"

class QFileDialog;
class QWidget;

namespace zandrel {

class TQtOpenDialog : public OpenDialog {
public:
    explicit TQtOpenDialog(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::vector<std::string> Execute(const OpenDialogRequest& request) override;

    // Sets up a dialog for request without showing it.
    static void Configure(QFileDialog& dialog, const OpenDialogRequest& request);

private:
    QWidget* parent_;
};

}  // namespace zandrel
