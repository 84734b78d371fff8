// The program's error box: a modal message box captioned with the
// application's title.
#pragma once

#include <memory>

#include "platform/error_box.h"

class QMessageBox;
class QWidget;

namespace zandrel {

class TQtErrorBox : public ErrorBox {
public:
    // parent: the window the box is centred on; it may be null.
    explicit TQtErrorBox(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void ShowError(const std::string& message) override;

    // The box ShowError shows, not yet shown.
    static std::unique_ptr<QMessageBox> CreateBox(QWidget* parent, const std::string& message);

private:
    QWidget* parent_;
};

}  // namespace zandrel
