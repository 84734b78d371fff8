// The program's question box: a modal message box captioned with the
// application's title.
#pragma once

#include <memory>

#include "platform/question_box.h"

class QMessageBox;
class QWidget;

namespace zandrel {

class TQtQuestionBox : public QuestionBox {
public:
    // parent: the window the box is centred on; it may be null.
    explicit TQtQuestionBox(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    TAnswer AskYesNoCancel(const std::string& question) override;

    // The box AskYesNoCancel shows, not yet shown.
    static std::unique_ptr<QMessageBox> CreateBox(QWidget* parent, const std::string& question);

private:
    QWidget* parent_;
};

}  // namespace zandrel
