// A window that lives as long as the program, hidden until asked for; it
// stands in for the Warnings, Used units and Identifiers windows until they
// have contents of their own.
#pragma once

#include <QWidget>

namespace zandrel {

class TPlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    TPlaceholderWindow(const QString& caption, int helpContext, QWidget* parent = nullptr);
};

}  // namespace zandrel
