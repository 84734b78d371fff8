// The Warnings window: the warnings of every run whose result was saved at
// once, a block per run. Modeless and on top, so it can stay open while
// the user goes on working; a double click on a warning leads to its line.
#pragma once

#include <cstdint>

#include <QWidget>

class QFrame;
class QPushButton;

namespace zandrel {

class TBigText;
class TStringList;

class TformWarnings : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 29;

    // Lives as long as the program, hidden while not in use.
    explicit TformWarnings(QWidget* parent = nullptr);

    QFrame* Panel1;
    TBigText* BigText1;
    QWidget* Panel2;
    QPushButton* btnClose;  // hides the window

    // Shows every line of the log, then an empty line.
    void Refresh(const TStringList& warningsLog);
    // Shows the window without waiting for it and brings it to the front.
    void ShowOnTop();

signals:
    // A double click on the log's line logLine (0-based, counting every line
    // of the log, also those the view no longer holds).
    void WarningChosen(std::int32_t logLine);
};

}  // namespace zandrel
