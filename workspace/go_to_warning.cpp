// From a warning in the Warnings window to the source line it names.
#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/error_box.h"
#include "textview/big_text.h"
#include "workspace/document_caption.h"
#include "workspace/main_form.h"
#include "workspace/mdi_child.h"
#include "workspace/warnings_log.h"

namespace zandrel {
namespace {

// Lines shown above the warning's, so that what leads to it is in view.
constexpr std::int32_t kLinesAbove = 3;

}  // namespace

void TMainForm::GoToWarning(std::int32_t logLine) {
    if (logLine < 0 || logLine >= WarningsLog->Count() || static_cast<std::size_t>(logLine) >= WarningSources.size())
        return;
    const std::int32_t line = WarningLine(WarningsLog->Get(logLine));
    const std::string source = WarningSources[static_cast<std::size_t>(logLine)];
    if (line == 0 || source.empty()) return;

    TMDIChild* window = nullptr;
    for (TMDIChild* child : MDIChildren()) {
        if (KindOfCaption(child->Caption()) == DocumentKind::Input && CaptionPath(child->Caption()) == source) {
            window = child;
            break;
        }
    }
    if (window != nullptr) {
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (frame->isMinimized()) frame->showNormal();
        ClientArea->setActiveSubWindow(frame);
    } else {
        try {
            window = CreateInputWindow(InputCaption(source), source);
        } catch (const std::exception& error) {
            services_.Errors.ShowException(error);
            return;
        }
        if (window == nullptr) return;
    }
    window->BigText1->ScrollTo(0, std::max(0, line - 1 - kLinesAbove));
    activateWindow();
}

}  // namespace zandrel
