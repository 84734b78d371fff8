#include "platform/keyed_tool_button.h"

#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

namespace zandrel {

QToolButton* KeyedToolButton(QWidget* window, QStyle::StandardPixmap picture, const QString& text, const QString& key) {
    auto* button = new QToolButton(window);
    button->setIcon(window->style()->standardIcon(picture));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setToolTip(text + QStringLiteral(" (") + key + QStringLiteral(")"));
    auto* shortcut = new QShortcut(QKeySequence(key), window);
    QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    return button;
}

}  // namespace zandrel
