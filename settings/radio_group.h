// A titled frame of radio buttons of which one at most is selected, known
// by its index; the buttons share the space below the title evenly.
#pragma once

#include <vector>

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace zandrel {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    // -1 while no item is selected.
    int ItemIndex() const;
    // An index outside the items selects none.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeButtons();

    QButtonGroup* group_;
    std::vector<QRadioButton*> items_;
};

}  // namespace zandrel
