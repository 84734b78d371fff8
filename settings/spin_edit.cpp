#include "settings/spin_edit.h"

#include <algorithm>

namespace zandrel {
namespace {

// More digits than this could not be held as an integer.
constexpr int kMaxDigits = 9;

bool IsNumber(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxDigits) return false;
    for (const QChar c : text) {
        if (!c.isDigit()) return false;
    }
    return true;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // Out-of-range and empty texts go through fixup, not back to the old value.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TSpinEdit::TextValue() const {
    const QString text = cleanText();
    return IsNumber(text) ? text.toInt() : minimum();
}

QValidator::State TSpinEdit::validate(QString& input, int& /*position*/) const {
    if (input.isEmpty()) return QValidator::Intermediate;
    if (!IsNumber(input)) return QValidator::Invalid;
    const int value = input.toInt();
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const {
    const int value = IsNumber(input) ? input.toInt() : minimum();
    input = QString::number(std::clamp(value, minimum(), maximum()));
}

}  // namespace zandrel
