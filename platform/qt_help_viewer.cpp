#include "platform/qt_help_viewer.h"

#include <QMenuBar>
#include <QScreen>

#include "platform/error_box.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/help_file.h"
#include "platform/help_window.h"

namespace zandrel {

TQtHelpViewer::TQtHelpViewer(std::string executablePath, std::string dataDirectory, ErrorBox& errorBox)
    : executablePath_(std::move(executablePath)), dataDirectory_(std::move(dataDirectory)), errorBox_(errorBox) {}

TQtHelpViewer::~TQtHelpViewer() = default;

bool TQtHelpViewer::LoadTopics() {
    const std::string path = FindHelpFile(executablePath_, dataDirectory_);
    if (path.empty()) {
        errorBox_.ShowError(std::string("Cannot find the help file ") + HelpFileName);
        return false;
    }
    try {
        auto window = std::make_unique<THelpWindow>();
        window->SetTopics(ReadHelpTopics(ReadWholeFile(path)));
        window_ = std::move(window);
        return true;
    } catch (const Exception& error) {
        errorBox_.ShowException(error);
        return false;
    }
}

namespace {

// Beside the owner, each time the window opens; while open it stays where
// the user keeps it.
void PlaceBeside(QWidget& window, const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr || !owner.isVisible()) return;
    const QMenuBar* menus = owner.findChild<QMenuBar*>();
    const int menuBottom = menus != nullptr ? menus->mapToGlobal(QPoint(0, menus->height())).y() : owner.geometry().top();
    const QSize frame = window.frameGeometry().size();
    const QSize decoration = frame - window.size();
    const QRect place = HelpWindowPlace(frame, owner.frameGeometry(), menuBottom, screen->availableGeometry());
    window.resize(place.size() - decoration);
    window.move(place.topLeft());
}

}  // namespace

void TQtHelpViewer::ShowContext(int context) {
    if (window_ == nullptr && !LoadTopics()) return;
    window_->ShowTopic(context);
    if (!window_->isVisible() && owner_ != nullptr) PlaceBeside(*window_, *owner_);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TQtHelpViewer::Quit() {
    window_.reset();
}

}  // namespace zandrel
