// The program's error box: a modal message box captioned with the
// application's title.
#pragma once

#include "platform/error_box.h"

class QWidget;

namespace zandrel {

class TQtErrorBox : public ErrorBox {
public:
    // parent: the window the box is centred on; it may be null.
    explicit TQtErrorBox(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void ShowError(const std::string& message) override;

private:
    QWidget* parent_;
};

}  // namespace zandrel
