// Help context numbers on windows, menu items and actions, and the F1 key
// that shows the topic of whatever has the keyboard.
#pragma once

#include <QObject>

namespace zandrel {

class HelpViewer;

void SetHelpContext(QObject* object, int context);
// 0 when object has none.
int HelpContextOf(const QObject* object);

// Marks a widget that uses F1 as one of its own keys (the text view pages
// down with it); F1 there never asks for help.
void KeepHelpKey(QObject* widget);

// The context F1 shows when the key goes to receiver: the highlighted item
// of an open menu (or the menu's own), else the nearest widget up the
// parent chain that has one. 0 when there is none, or when receiver keeps
// the key for itself.
int HelpContextForKey(QObject* receiver);

// Watches every key press of the application for F1.
class THelpKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit THelpKeyFilter(HelpViewer& viewer, QObject* parent = nullptr) : QObject(parent), viewer_(viewer) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpViewer& viewer_;
};

}  // namespace zandrel
