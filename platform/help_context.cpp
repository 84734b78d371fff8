#include "platform/help_context.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "platform/help_viewer.h"

namespace zandrel {
namespace {

constexpr char kHelpContextProperty[] = "zandrelHelpContext";
constexpr char kKeepsHelpKeyProperty[] = "zandrelKeepsHelpKey";

}  // namespace

void SetHelpContext(QObject* object, int context) {
    object->setProperty(kHelpContextProperty, context);
}

int HelpContextOf(const QObject* object) {
    return object != nullptr ? object->property(kHelpContextProperty).toInt() : 0;
}

void KeepHelpKey(QObject* widget) {
    widget->setProperty(kKeepsHelpKeyProperty, true);
}

int HelpContextForKey(QObject* receiver) {
    if (receiver == nullptr || receiver->property(kKeepsHelpKeyProperty).toBool()) return 0;
    if (auto* menu = qobject_cast<QMenu*>(receiver)) {
        if (const int context = HelpContextOf(menu->activeAction())) return context;
        return HelpContextOf(menu->menuAction());
    }
    if (auto* bar = qobject_cast<QMenuBar*>(receiver)) {
        if (const int context = HelpContextOf(bar->activeAction())) return context;
    }
    for (auto* widget = qobject_cast<QWidget*>(receiver); widget != nullptr; widget = widget->parentWidget()) {
        if (const int context = HelpContextOf(widget)) return context;
    }
    return 0;
}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    const int context = HelpContextForKey(watched);
    if (context == 0) return false;
    viewer_.ShowContext(context);
    return true;
}

}  // namespace zandrel
