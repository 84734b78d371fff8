// The window that shows one topic of the help file at a time; links to
// other topics ("#context-N") are followed inside it, Back and Forward
// (Alt+Left, Alt+Right) go through the topics seen, Escape closes it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QRect>
#include <QWidget>

class QTextBrowser;
class QToolButton;
class QUrl;

namespace zandrel {

// Where the help window goes: beside the owner's frame, on the side with
// room for it; where neither side has room, at the screen's right edge and
// below the owner's menu bar (menuBottom), so the menus stay in reach.
QRect HelpWindowPlace(QSize size, const QRect& ownerFrame, int menuBottom, const QRect& screen);

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void SetTopics(std::map<int, std::string> topics) { topics_ = std::move(topics); }
    // Shows the topic as the next step of the history.
    void ShowTopic(int context);
    int CurrentContext() const { return current_; }
    void Back();
    void Forward();

    QToolButton* BackButton;
    QToolButton* ForwardButton;

private:
    void LinkClicked(const QUrl& link);
    void Display(int context);

    QTextBrowser* browser_;
    std::map<int, std::string> topics_;
    int current_ = 0;
    // The topics seen; position_ is the one shown.
    std::vector<int> history_;
    std::size_t position_ = 0;
};

}  // namespace zandrel
