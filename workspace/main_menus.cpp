#include "workspace/main_menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "platform/help_context.h"
#include "workspace/command_table.h"
#include "workspace/hint_text.h"
#include "workspace/tool_icons.h"

namespace zandrel {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QIcon PictureOf(const QStyle& style, std::string_view button) {
    if (button == "OpenBtn") return style.standardIcon(QStyle::SP_DialogOpenButton);
    if (button == "sbSave") return style.standardIcon(QStyle::SP_DialogSaveButton);
    if (button == "sbGo") return style.standardIcon(QStyle::SP_MediaPlay);
    if (button == "sbGoAll") return style.standardIcon(QStyle::SP_MediaSeekForward);
    if (button == "sbChanges") return ChangesIcon();
    if (button == "sbConfig") return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    if (button == "sbReplace") return ReplaceIcon();
    if (button == "sbConvertOptions") return style.standardIcon(QStyle::SP_FileDialogContentsView);
    return style.standardIcon(QStyle::SP_DialogCloseButton);
}

}  // namespace

TMainMenus::TMainMenus(QMainWindow& window) : QObject(&window) {
    BuildMenus(window);
    BuildToolBar(window);
}

void TMainMenus::BuildMenus(QMainWindow& window) {
    MainMenu1 = new QMenuBar(&window);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    window.setMenuBar(MainMenu1);
    QMenu* menu = nullptr;
    for (const MenuEntry& entry : MainMenuEntries()) {
        QAction* action = nullptr;
        switch (entry.Kind) {
        case MenuEntryKind::Menu:
            menu = MainMenu1->addMenu(Text(entry.Caption));
            menu->setObjectName(Text(entry.Name));
            // Long hints would otherwise show as tooltips over the menu.
            menu->setToolTipsVisible(false);
            menus_.emplace(entry.Name, menu);
            action = menu->menuAction();
            break;
        case MenuEntryKind::Item:
            action = menu->addAction(Text(entry.Caption));
            if (!entry.Shortcut.empty()) action->setShortcut(QKeySequence(Text(entry.Shortcut)));
            break;
        case MenuEntryKind::Separator:
            action = menu->addSeparator();
            break;
        }
        action->setObjectName(Text(entry.Name));
        action->setStatusTip(Text(LongHint(entry.Hint)));
        if (entry.HelpContext != 0) SetHelpContext(action, entry.HelpContext);
        actions_.emplace(entry.Name, action);
    }
    windowListStart_ = Menu("Window1")->addSeparator();
    windowListStart_->setVisible(false);
}

void TMainMenus::BuildToolBar(QMainWindow& window) {
    SpeedPanel = new QToolBar(&window);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setMovable(false);
    SpeedPanel->setFloatable(false);
    SpeedPanel->toggleViewAction()->setVisible(false);
    // Pointing at a button names it also while another window has the
    // keyboard (the help window, or a desktop without a window manager).
    window.setAttribute(Qt::WA_AlwaysShowToolTips);
    window.addToolBar(Qt::TopToolBarArea, SpeedPanel);
    int group = 0;
    for (const ToolButtonEntry& entry : ToolButtonEntries()) {
        if (group != 0 && entry.Group != group) SpeedPanel->addSeparator();
        group = entry.Group;
        auto* button = new QToolButton(SpeedPanel);
        button->setObjectName(Text(entry.Name));
        button->setAutoRaise(true);
        button->setToolTip(Text(ShortHint(entry.Hint)));
        button->setStatusTip(Text(LongHint(entry.Hint)));
        button->setIcon(PictureOf(*window.style(), entry.Name));
        if (!entry.Text.empty()) {
            // The toggle keeps its letter as its name; the picture shows its state.
            button->setText(Text(entry.Text));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            button->setCheckable(true);
        }
        SpeedPanel->addWidget(button);
        buttons_.emplace(entry.Name, button);
    }
}

QAction* TMainMenus::Action(std::string_view name) const {
    const auto found = actions_.find(name);
    return found != actions_.end() ? found->second : nullptr;
}

QMenu* TMainMenus::Menu(std::string_view name) const {
    const auto found = menus_.find(name);
    return found != menus_.end() ? found->second : nullptr;
}

QToolButton* TMainMenus::Button(std::string_view name) const {
    const auto found = buttons_.find(name);
    return found != buttons_.end() ? found->second : nullptr;
}

void TMainMenus::FillWindowList(QMdiArea& area) {
    QMenu* menu = Menu("Window1");
    const auto items = menu->actions();
    for (qsizetype i = items.indexOf(windowListStart_) + 1; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        items[i]->deleteLater();
    }
    const auto windows = area.subWindowList(QMdiArea::CreationOrder);
    windowListStart_->setVisible(!windows.isEmpty());
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        const QString title = window->windowTitle();
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                         : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction* item = menu->addAction(text);
        item->setCheckable(true);
        item->setChecked(window == area.currentSubWindow());
        // A run that ends while the menu is open may close the window.
        connect(item, &QAction::triggered, &area, [&area, window = QPointer<QMdiSubWindow>(window)] {
            if (window.isNull()) return;
            // A minimized window chosen here is wanted back at its size.
            if (window->isMinimized()) window->showNormal();
            area.setActiveSubWindow(window);
        });
    }
}

}  // namespace zandrel
