// A tool button with a picture and its text beside it, worked also by a key
// anywhere in its window; the tool tip names the key.
#pragma once

#include <QStyle>

class QString;
class QToolButton;
class QWidget;

namespace zandrel {

// key in the key-sequence form "Alt+Left". The key reaches the button before
// the window's controls, so a view that uses the arrow keys keeps them.
QToolButton* KeyedToolButton(QWidget* window, QStyle::StandardPixmap picture, const QString& text, const QString& key);

}  // namespace zandrel
