// The main window's menu bar and tool bar, built from the command table.
// Items and buttons are found by their names; the Window menu ends with
// the list of document windows.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <QObject>

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace zandrel {

class TMainMenus : public QObject {
    Q_OBJECT
public:
    // Puts the menu bar and the tool bar into window.
    explicit TMainMenus(QMainWindow& window);

    QMenuBar* MainMenu1;
    QToolBar* SpeedPanel;

    // A menu item, or a top-level menu's own entry; nullptr for an unknown name.
    QAction* Action(std::string_view name) const;
    QMenu* Menu(std::string_view name) const;
    QToolButton* Button(std::string_view name) const;

    // Replaces the list of document windows at the end of the Window menu:
    // one item per window in creation order, the active one checked;
    // choosing one activates it.
    void FillWindowList(QMdiArea& area);

private:
    void BuildMenus(QMainWindow& window);
    void BuildToolBar(QMainWindow& window);

    std::map<std::string, QAction*, std::less<>> actions_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    std::map<std::string, QToolButton*, std::less<>> buttons_;
    QAction* windowListStart_ = nullptr;
};

}  // namespace zandrel
