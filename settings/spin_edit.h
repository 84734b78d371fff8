// A number field with arrows that step within a range. Any number may be
// typed; one outside the range is brought into it when the field loses the
// focus, and a text that is not a number then becomes the minimum.
#pragma once

#include <QSpinBox>

namespace zandrel {

class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The integer the text holds as it stands, or the minimum when it holds
    // none: what a confirmed dialog reads, whether or not the field has
    // lost the focus since the last key.
    int TextValue() const;

protected:
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
};

}  // namespace zandrel
