// Save, Save all and Save As: output windows written to the file their
// caption names, or to one chosen in the dialog.
#include <QPointer>

#include "platform/build_profile.h"
#include "platform/error_box.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "results/result_file.h"
#include "workspace/command_messages.h"
#include "workspace/document_caption.h"
#include "workspace/main_form.h"
#include "workspace/mdi_child.h"

namespace zandrel {
namespace {

constexpr char kSaveFilter[] = "Pascal source|*.pas;*.dpr|All files|*.*";

bool IsOutputWindow(const TMDIChild* window) {
    return window != nullptr && KindOfCaption(window->Caption()) == DocumentKind::Output;
}

// Whether the file at the caption path is kept under its backup name before
// the window's result replaces it: in Replace mode, and whenever the save
// would write over a run's own input (one already named with ".new").
// A file Save As chose holds a result of ours already, never a source.
bool BacksUpFirst(const TMDIChild& window, bool replace, const std::string& target, const std::string& captionPath) {
    if (window.TargetChosen()) return false;
    return replace || (window.ReplacesInput() && target == captionPath);
}

}  // namespace

SaveDialogRequest SaveResultRequest(const std::string& target) {
    SaveDialogRequest request;
    request.FileName = target;
    // The 16-bit dialog holds names of at most 79 characters.
    if constexpr (profile::kMaxFileNameLength != 0) {
        if (request.FileName.size() > profile::kMaxFileNameLength) request.FileName.resize(profile::kMaxFileNameLength);
    }
    request.Filter = kSaveFilter;
    request.FilterIndex = 1;
    request.DefaultExt = "pas";
    request.OverwritePrompt = true;
    return request;
}

std::string TMainForm::SaveTargetOf(const TMDIChild& window, bool replace) {
    const std::string captionPath = CaptionPath(window.Caption());
    return window.TargetChosen() ? captionPath : SaveTargetFor(captionPath, replace);
}

void TMainForm::SaveOutputWindow(TMDIChild& window, bool replace) {
    const std::string captionPath = CaptionPath(window.Caption());
    const std::string target = SaveTargetOf(window, replace);
    if (window.ResultDiffers()) {
        services_.Errors.ShowError(ResultDiffersMessage(target));
        return;
    }
    if (window.Incomplete()) {
        services_.Errors.ShowError(PartOfResultMessage(target));
        return;
    }
    const std::string source = window.SourcePath().empty() ? captionPath : window.SourcePath();
    try {
        const ResultPlacement placement{target, BacksUpFirst(window, replace, target, captionPath), std::nullopt};
        if (auto result = results_.Stage(source, window.ResultText(), placement)) result->Commit();
    } catch (const EResultRefused& refusal) {
        services_.Errors.ShowError(refusal.Message());
        return;
    } catch (const EInOutError& error) {
        RaiseFileStreamError(error);
    }
    window.SetResultSaved(true);
}

void TMainForm::miSaveClick() {
    TMDIChild* active = ActiveMDIChild();
    if (!IsOutputWindow(active)) return;
    SaveOutputWindow(*active, FormatOptions.Replace);
}

void TMainForm::miSaveAllClick() {
    // A refused window is reported and passed over; a failed write ends the
    // command, leaving the windows after it unsaved.
    const bool replace = FormatOptions.Replace;
    for (TMDIChild* window : MDIChildren()) {
        if (IsOutputWindow(window)) SaveOutputWindow(*window, replace);
    }
}

void TMainForm::miSaveAsClick() {
    QPointer<TMDIChild> active = ActiveMDIChild();
    if (!IsOutputWindow(active)) return;
    const std::string captionPath = CaptionPath(active->Caption());
    const bool replace = FormatOptions.Replace;
    const std::string target = SaveTargetOf(*active, replace);
    if (active->Incomplete()) {
        services_.Errors.ShowError(PartOfResultMessage(target));
        return;
    }
    const std::string text = active->ResultText();
    // The backup is made before the dialog opens, so it is made also when
    // the dialog is cancelled; the file itself stays where it is. A file
    // that holds this result already is kept as it is: its backup is the
    // original the result was made from.
    if (BacksUpFirst(*active, replace, target, captionPath) && FileExists(captionPath) &&
        !FileHolds(captionPath, text) && !MakeBackup(captionPath)) {
        services_.Errors.ShowError(CannotBackUpMessage(captionPath));
        return;
    }
    const std::string chosen = services_.SaveFile.Execute(SaveResultRequest(target));
    if (chosen.empty() || active.isNull()) return;
    try {
        WriteFileAtomically(chosen, text);
    } catch (const EInOutError& error) {
        RaiseFileStreamError(error);
    }
    // From now on the window stands for the file it was saved as.
    active->SetCaption(OutputCaption(chosen));
    active->SetTargetChosen(true);
    active->SetReplacesInput(false);
    active->SetResultSaved(true);
}

}  // namespace zandrel
