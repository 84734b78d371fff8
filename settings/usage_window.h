// The Used units window: the units named in the uses clauses of every
// source formatted since the program started, one per line.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zandrel {

class UsedUnitList;

class TformUsage : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 28;

    // Lives as long as the program, hidden while not in use.
    explicit TformUsage(QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // "&Close"
    // Editable, but what the user types there is thrown away at the next
    // showing; the list itself never changes here.
    QPlainTextEdit* Memo1;

    // Replaces the memo's text by the units in the order first met and
    // shows the window modally.
    void ShowUnits(const UsedUnitList& units);

};

}  // namespace zandrel
