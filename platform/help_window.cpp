#include "platform/help_window.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/application_title.h"
#include "platform/help_file.h"

namespace zandrel {

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QString::fromLatin1(ApplicationTitle) + QStringLiteral(" Help"));
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(520, 420);
}

void THelpWindow::ShowTopic(int context) {
    current_ = context;
    const auto topic = topics_.find(context);
    const std::string body = topic != topics_.end()
                                 ? topic->second
                                 : "<p>There is no help topic for this item (context " + std::to_string(context) + ").</p>";
    browser_->setHtml(QString::fromStdString("<html><body>" + body + "</body></html>"));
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
