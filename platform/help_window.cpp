#include "platform/help_window.h"

#include <algorithm>

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/application_title.h"
#include "platform/help_file.h"
#include "platform/keyed_tool_button.h"

namespace zandrel {

QRect HelpWindowPlace(QSize size, const QRect& ownerFrame, int menuBottom, const QRect& screen) {
    size = size.boundedTo(screen.size());
    const int rightRoom = screen.right() - ownerFrame.right();
    const int leftRoom = ownerFrame.left() - screen.left();
    int x = 0;
    int top = ownerFrame.top();
    if (rightRoom >= size.width()) {
        x = ownerFrame.right() + 1;
    } else if (leftRoom >= size.width()) {
        x = ownerFrame.left() - size.width();
    } else {
        x = screen.right() + 1 - size.width();
        top = std::max(top, menuBottom + 1);
    }
    top = std::max(top, screen.top());
    // Shorter rather than over the menus when the screen ends first.
    const int height = std::min(size.height(), screen.bottom() + 1 - top);
    return QRect(x, top, size.width(), std::max(height, 1));
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QString::fromLatin1(ApplicationTitle) + QStringLiteral(" Help"));
    BackButton = KeyedToolButton(this, QStyle::SP_ArrowBack, QStringLiteral("Back"), QStringLiteral("Alt+Left"));
    ForwardButton = KeyedToolButton(this, QStyle::SP_ArrowForward, QStringLiteral("Forward"), QStringLiteral("Alt+Right"));
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(BackButton, &QToolButton::clicked, this, &THelpWindow::Back);
    connect(ForwardButton, &QToolButton::clicked, this, &THelpWindow::Forward);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(BackButton);
    buttons->addWidget(ForwardButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(520, 420);
}

void THelpWindow::ShowTopic(int context) {
    if (!history_.empty() && history_[position_] == context) return Display(context);
    if (!history_.empty()) history_.resize(position_ + 1);
    history_.push_back(context);
    position_ = history_.size() - 1;
    Display(context);
}

void THelpWindow::Back() {
    if (position_ == 0 || history_.empty()) return;
    Display(history_[--position_]);
}

void THelpWindow::Forward() {
    if (position_ + 1 >= history_.size()) return;
    Display(history_[++position_]);
}

void THelpWindow::Display(int context) {
    current_ = context;
    const auto topic = topics_.find(context);
    const std::string body = topic != topics_.end()
                                 ? topic->second
                                 : "<p>There is no help topic for this item (context " + std::to_string(context) + ").</p>";
    browser_->setHtml(QString::fromStdString("<html><body>" + body + "</body></html>"));
    BackButton->setEnabled(position_ > 0);
    ForwardButton->setEnabled(position_ + 1 < history_.size());
}

void THelpWindow::LinkClicked(const QUrl& link) {
    const std::string target = link.toString().toStdString();
    if (const int context = HelpContextOfLink(target)) {
        ShowTopic(context);
    } else if (!link.isRelative()) {
        QDesktopServices::openUrl(link);
    }
}

}  // namespace zandrel
