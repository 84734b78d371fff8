// Files dropped on the main window from the file manager open as input
// windows, in both builds.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "platform/error_box.h"
#include "workspace/document_caption.h"
#include "workspace/main_form.h"

namespace zandrel {
namespace {

// A dropped name must fit the 16-bit build's 255-character strings; both
// builds keep the one rule.
constexpr std::size_t kDroppedNameLimit = 255;

std::vector<std::string> LocalFileNames(const QMimeData& data) {
    std::vector<std::string> names;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return names;
}

}  // namespace

void TMainForm::AcceptDroppedFiles() {
    setAcceptDrops(true);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptDrops() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    if (!acceptDrops()) return;
    event->acceptProposedAction();
    FilesDropped(LocalFileNames(*event->mimeData()));
}

void TMainForm::FilesDropped(const std::vector<std::string>& names) {
    try {
        for (const std::string& name : names) {
            if (name.size() < kDroppedNameLimit) CreateInputWindow(InputCaption(name), name);
        }
    } catch (const std::exception& error) {
        services_.Errors.ShowException(error);
    }
}

}  // namespace zandrel
