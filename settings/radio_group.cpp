#include "settings/radio_group.h"

#include <algorithm>

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

namespace zandrel {
namespace {

constexpr int kSideMargin = 8;
constexpr int kBottomMargin = 4;

}  // namespace

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        group_->addButton(button, Count());
        items_.push_back(button);
    }
    ArrangeButtons();
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < Count()) {
        Item(index)->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    group_->setExclusive(false);
    for (QRadioButton* item : items_) item->setChecked(false);
    group_->setExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    if (items_.empty()) return;
    // The group box keeps its title and frame out of its contents rectangle,
    // whatever the style draws there.
    const QRect inside = contentsRect();
    const int top = inside.top();
    const int rowHeight = std::max(1, (inside.bottom() + 1 - top - kBottomMargin) / Count());
    for (int index = 0; index < Count(); ++index) {
        Item(index)->setGeometry(kSideMargin, top + index * rowHeight, width() - 2 * kSideMargin, rowHeight);
    }
}

}  // namespace zandrel
