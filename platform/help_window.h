// The window that shows one topic of the help file at a time; links to
// other topics ("#context-N") are followed inside it.
#pragma once

#include <map>
#include <string>

#include <QWidget>

class QTextBrowser;
class QUrl;

namespace zandrel {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void SetTopics(std::map<int, std::string> topics) { topics_ = std::move(topics); }
    void ShowTopic(int context);
    int CurrentContext() const { return current_; }

private:
    void LinkClicked(const QUrl& link);

    QTextBrowser* browser_;
    std::map<int, std::string> topics_;
    int current_ = 0;
};

}  // namespace zandrel
