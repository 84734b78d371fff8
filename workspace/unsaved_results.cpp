// Before a result that is not on disk goes away with its window: the
// question whether to save it, and the save on Yes.
#include <QPointer>

#include "platform/error_box.h"
#include "platform/question_box.h"
#include "workspace/document_caption.h"
#include "workspace/main_form.h"
#include "workspace/mdi_child.h"

namespace zandrel {
namespace {

// A result that failed its check, or that the window holds only in part, is
// not asked about: Save would refuse it.
bool HoldsUnsavedResult(const TMDIChild& window) {
    return KindOfCaption(window.Caption()) == DocumentKind::Output && !window.ResultSaved() && !window.ResultDiffers() &&
           !window.Incomplete();
}

}  // namespace

bool TMainForm::QuerySaveResult(TMDIChild& window) {
    keptOpen_ = false;
    if (!HoldsUnsavedResult(window)) return true;
    const bool replace = FormatOptions.Replace;
    switch (services_.Questions.AskYesNoCancel("Save the result to " + SaveTargetOf(window, replace) + "?")) {
    case TAnswer::No: return true;
    case TAnswer::Cancel: keptOpen_ = true; return false;
    case TAnswer::Yes: break;
    }
    try {
        SaveOutputWindow(window, replace);
    } catch (const std::exception& error) {
        services_.Errors.ShowException(error);
    }
    // A refused or failed save has been shown; the result stays in its window.
    keptOpen_ = !window.ResultSaved();
    return !keptOpen_;
}

bool TMainForm::QuerySaveResults(const std::vector<TMDIChild*>& windows) {
    std::vector<QPointer<TMDIChild>> asking(windows.begin(), windows.end());
    for (const QPointer<TMDIChild>& window : asking) {
        if (!window.isNull() && !QuerySaveResult(*window)) return false;
    }
    return true;
}

}  // namespace zandrel
