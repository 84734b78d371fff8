// The About box: the program's icon, name and version, and OK.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zandrel {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QPushButton* OKButton;
};

}  // namespace zandrel
