// Run and Run all: each input window's result computed, checked against its
// source, written as the preferences say, and shown in an output window.
#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <utility>

#include <QFile>
#include <QLabel>
#include <QPointer>

#include "engine/kept_lines.h"
#include "engine/verification.h"
#include "platform/error_box.h"
#include "platform/exceptions.h"
#include "results/naming.h"
#include "results/result_file.h"
#include "results/source_check.h"
#include "textview/big_text.h"
#include "textview/line_store.h"
#include "workspace/command_messages.h"
#include "workspace/document_caption.h"
#include "workspace/main_form.h"
#include "workspace/mdi_child.h"
#include "workspace/warnings_log.h"

namespace zandrel {
namespace {

QString Shown(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

// The source as the run read it, kept for the Changes view after its
// window has closed.
std::unique_ptr<const TStringList> CopyOfLines(const LineSource& lines) {
    auto copy = std::make_unique<TStringList>();
    const std::int32_t count = lines.Count();
    copy->Reserve(static_cast<std::size_t>(std::max(count, 0)));
    std::string scratch;
    for (std::int32_t i = 0; i < count; ++i) copy->Add(lines.ViewLine(i, scratch));
    return copy;
}

// A result takes its source's line ends; a source without any gets LF.
std::string ResultLineEndOf(const TBigTextStore& source) {
    return source.SourceLineEnd().empty() ? "\n" : source.SourceLineEnd();
}

}  // namespace

void TMainForm::sbGoClick() {
    if (running_) return;
    TMDIChild* active = ActiveMDIChild();
    if (active == nullptr || KindOfCaption(active->Caption()) != DocumentKind::Input) return;
    RunWindows({active});
}

void TMainForm::sbGoAllClick() {
    if (running_) return;
    RunWindows(MDIChildren());
}

void TMainForm::RunWindows(const std::vector<TMDIChild*>& windows) {
    // Options changed while the run lets events through (a dialog, the
    // Replace button) take effect from the next run.
    const TFormatOptions options = FormatOptions;
    // Every window of the list refuses to close until the loop is done with it.
    std::vector<QPointer<TMDIChild>> taking;
    taking.reserve(windows.size());
    for (TMDIChild* window : windows) {
        window->CloseAction = TCloseAction::IgnoreClose;
        taking.emplace_back(window);
    }
    running_ = true;
    std::optional<std::string> failure;
    try {
        for (const QPointer<TMDIChild>& window : taking) {
            if (window.isNull()) continue;
            if (KindOfCaption(window->Caption()) != DocumentKind::Input) {
                window->CloseAction = TCloseAction::FreeOnClose;
                continue;
            }
            ProcessInputWindow(*window, options);
        }
    } catch (const std::exception& error) {
        // The command stops here; the windows it did not reach stay open.
        failure = MessageOf(error);
    }
    for (const QPointer<TMDIChild>& window : taking) {
        if (!window.isNull()) window->CloseAction = TCloseAction::FreeOnClose;
    }
    running_ = false;
    if (failure) services_.Errors.ShowError(*failure);
    UpdateMenuItems();
    // The request is answered now; a question the user cancels ends it.
    if (std::exchange(closeRequested_, false)) close();
}

// A run's result on its way from the engine to its output window.
struct TMainForm::RunResult {
    std::string LineEnd;  // the source's, which the result takes
    VerificationResult Check;
    // With autosave: the result written beside its file, not yet in place.
    std::optional<PendingResultFile> Staged;
    bool Saved = false;
    // Why the result did not reach its file, if it did not.
    std::exception_ptr Failure;
};

void TMainForm::ProcessInputWindow(TMDIChild& window, const TFormatOptions& options) {
    window.CloseAction = TCloseAction::IgnoreClose;
    const std::string caption = window.Caption();
    const std::string inputPath = CaptionPath(caption);
    // A partial text must never stand in for the file it came from.
    if (window.Incomplete()) {
        window.CloseAction = TCloseAction::FreeOnClose;
        services_.Errors.ShowError(NotReadCompletelyMessage(inputPath));
        return;
    }
    const RunOutput output = RunOutputFor(inputPath, options.Replace);

    StatusLine->setText(QStringLiteral("Processing ") + Shown(inputPath) + QStringLiteral(" ..."));
    const TBigTextStore& input = window.BigText1->Store();
    NormalizeKeepingOffRegions(input, EngineLists{*OutputLines, *IdentifierDictionary, *UsedUnits, *RunWarnings},
                               options, &Host());
    RunResult result = CheckAndStage(input, inputPath, output, options.Autosave);
    StatusLine->setText(Shown(caption) + QStringLiteral(" completed"));

    std::unique_ptr<const TStringList> sourceLines = CopyOfLines(input);
    window.CloseAction = TCloseAction::FreeOnClose;
    if (options.Autosave) AutosaveResult(result, inputPath, output);
    // A result that did not reach its file keeps both windows: the input to
    // run again, the output for Save As.
    if (!result.Failure && (options.Autoclose || options.Replace)) window.parentWidget()->close();
    ShowRunResult(result, inputPath, output, std::move(sourceLines));
    if (result.Failure) ReportFailure(result.Failure);
}

TMainForm::RunResult TMainForm::CheckAndStage(const TBigTextStore& input, const std::string& inputPath,
                                              const RunOutput& output, bool autosave) {
    RunResult result;
    result.LineEnd = ResultLineEndOf(input);
    // The check of the result and its writing go on side by side; the file
    // takes its place only once the result has passed. Nothing touches the
    // input or OutputLines meanwhile: no events are let through.
    std::future<VerificationResult> checking =
        std::async(std::launch::async, [&input, this] { return VerifyResult(input, *OutputLines); });
    if (autosave) {
        try {
            result.Staged = results_.Stage(inputPath, JoinLines(*OutputLines, result.LineEnd),
                                           ResultPlacement{output.Path, output.BackUpFirst, std::nullopt});
        } catch (const std::exception&) {
            result.Failure = std::current_exception();
        }
    }
    result.Check = CheckAgainstSourceFile(checking.get(), input.FirstShortenedLine());
    if (!result.Check.Same) RunWarnings->Add(ResultDiffersWarning(result.Check.InputLine));
    return result;
}

void TMainForm::AutosaveResult(RunResult& result, const std::string& inputPath, const RunOutput& output) {
    if (!result.Check.Same) {
        // Not written, and the source stays as it is; the log says why.
        result.Staged.reset();
        LogRunWarnings(inputPath, output.Path, inputPath);
        return;
    }
    if (result.Failure) return;
    try {
        // A result that replaces its source leaves the lines the warnings
        // name under the backup name, beside the file a link leads to.
        const bool replacesSource = result.Staged && output.BackUpFirst && FileExists(result.Staged->Target());
        const std::string linesOf = replacesSource ? BackupFileName(result.Staged->Target()) : inputPath;
        if (result.Staged) result.Staged->Commit();
        result.Saved = true;
        LogRunWarnings(inputPath, output.Path, linesOf);
    } catch (const std::exception&) {
        result.Failure = std::current_exception();
    }
}

void TMainForm::ShowRunResult(const RunResult& result, const std::string& inputPath, const RunOutput& output,
                              std::unique_ptr<const TStringList> sourceLines) {
    TMDIChild* shown = CreateOutputWindow(OutputCaption(output.Path), *OutputLines);
    if (shown == nullptr) return;
    shown->SetResultDiffers(!result.Check.Same);
    shown->SetReplacesInput(output.BackUpFirst);
    shown->SetResultSaved(result.Saved);
    shown->SetSource(inputPath, std::move(sourceLines));
    shown->SetResultLineEnd(result.LineEnd);
    // The window became active before it held its source.
    FollowWithChanges();
}
void TMainForm::ReportFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const EResultRefused& refusal) {
        // This file only: Run all goes on with the next window.
        services_.Errors.ShowError(refusal.Message());
    } catch (const EInOutError& error) {
        // A failed write ends the command, as a file stream reports it.
        RaiseFileStreamError(error);
    }
}

void TMainForm::LogRunWarnings(const std::string& source, const std::string& result, const std::string& linesOf) {
    if (!AppendRunWarnings(*WarningsLog, WarningSources, source, result, linesOf, *RunWarnings)) return;
    // Warnings is enabled from the first block on, output window or not.
    UpdateMenuItems();
    miWarningsClick();
}

}  // namespace zandrel
