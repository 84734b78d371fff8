// The main window: the frame of the document windows, with the menus, the
// tool bar, the status line and the progress bar. It owns the program-wide
// lists and runs the commands of the menus.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "engine/format_options.h"
#include "engine/identifier_dictionary.h"
#include "engine/used_units.h"
#include "platform/open_dialog.h"
#include "platform/save_dialog.h"
#include "platform/string_list.h"
#include "results/result_writer.h"
#include "workspace/form_placement.h"
#include "workspace/main_progress_bar.h"
#include "workspace/startup_config.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

namespace zandrel {

class ErrorBox;
class HelpViewer;
class QuestionBox;
class RunHost;
class TMainMenus;
class TBigText;
class TBigTextStore;
class TMDIChild;
class TProgressRunHost;
class TformChanges;
class TformUsage;
class TformWarnings;
class TformWords;
class THelpKeyFilter;

// More document windows than this are not created, without a message.
inline constexpr int MaxDocumentWindows = 256;

// What Open asks the dialog for: Pascal sources, several at once.
OpenDialogRequest OpenSourcesRequest();
// What Save As asks the dialog for: a Pascal source, target proposed.
SaveDialogRequest SaveResultRequest(const std::string& target);

// The services the main window asks for; tests put recorders in their place.
struct MainFormServices {
    ErrorBox& Errors;
    QuestionBox& Questions;
    OpenDialog& OpenFiles;
    SaveDialog& SaveFile;
    HelpViewer& Help;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate, then creates the auxiliary windows, hidden. The
    // first showing restores the placement and opens the arguments.
    TMainForm(StartupConfig config, MainFormServices services, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Parts of the window.
    TMainMenus* Menus;
    QMdiArea* ClientArea;
    QStatusBar* Panel1;
    QLabel* StatusLine;
    QWidget* Panel2;
    // The platform's bar, or the box bar in the 16-bit build.
    TMainProgressBar* ProgressBar1;
    TFormPlacement FormPlacement1;
    // Live as long as the program; hidden until asked for.
    TformChanges* formChanges = nullptr;
    TformWarnings* formWarnings = nullptr;
    TformUsage* formUsage = nullptr;
    TformWords* formWords = nullptr;

    // The program-wide lists, from FormCreate to FormDestroy.
    std::unique_ptr<zandrel::IdentifierDictionary> IdentifierDictionary;
    std::unique_ptr<UsedUnitList> UsedUnits;
    std::unique_ptr<TStringList> WarningsLog;
    // For each line of WarningsLog, the file that holds the source the run
    // read: the source, or its backup where the result replaced it.
    std::vector<std::string> WarningSources;
    std::unique_ptr<TStringList> RunWarnings;
    std::unique_ptr<TStringList> OutputLines;
    TFormatOptions FormatOptions;

    // Both return nullptr when MaxDocumentWindows windows exist. A file that
    // fails to load leaves its window open, empty or partial and marked
    // incomplete, and raises the error.
    TMDIChild* CreateInputWindow(const std::string& caption, const std::string& fileName);
    TMDIChild* CreateOutputWindow(const std::string& caption, const TStringList& lines);

    // Index 0 is the most recently activated document window.
    std::vector<TMDIChild*> MDIChildren() const;
    int MDIChildCount() const;
    TMDIChild* ActiveMDIChild() const;

    // The one place where commands are enabled and disabled.
    void UpdateMenuItems();
    void DisplayHint(const QString& hint);
    RunHost& Host();

    // A run is in progress: it lets events through, and commands arriving
    // meanwhile must not start another.
    bool Running() const { return running_; }

    // Commands.
    void miOpenClick();
    void miCloseClick();
    void miCloseallClick();
    void miSaveClick();
    void miSaveAllClick();
    void miSaveAsClick();
    void FileExitItemClick();
    // Shows what the run of the active output window changed.
    void miViewChangesClick();
    void miViewIdentifirsClick();
    void miViewUsesClick();
    void miWarningsClick();
    void sbGoClick();
    void sbGoAllClick();
    void Preferences1Click();
    void miCodeCovertingClick();
    void sbReplaceClick();
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    void miContentsClick();
    void miAboutClick();

    // Files dropped on the window, in the order delivered: each name shorter
    // than 255 characters opens as an input window, longer ones are passed
    // over; the first that fails to load ends the batch, in the error box.
    void FilesDropped(const std::vector<std::string>& names);

    // The first showing restores the placement before the window appears,
    // then runs FormShow.
    void setVisible(bool visible) override;

signals:
    // The window has closed for good (Exit, or its close box): the program ends.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void ReportUnreadableSettings();
    void CreateStatusBar();
    void CreateAuxiliaryWindows();
    void AcceptDroppedFiles();
    void ConnectCommands();
    TMDIChild* NewMDIChild();
    // Sizes window for a useful piece of text and cascades it from the last one.
    void PlaceNewWindow(QMdiSubWindow& window, const TBigText& text);
    static TMDIChild* ChildOf(QMdiSubWindow* window);
    // Runs a command; a failure shows in the error box and ends the command.
    void Guarded(void (TMainForm::*command)());
    // Run and Run all: processes the input windows among windows in order.
    void RunWindows(const std::vector<TMDIChild*>& windows);
    void ProcessInputWindow(TMDIChild& window, const TFormatOptions& options);
    // A run's result on its way from OutputLines to its file and its output
    // window, through the three steps below.
    struct RunResult;
    // Checks the result against input and, with autosave, writes it beside
    // its file meanwhile, to be put in place by AutosaveResult.
    RunResult CheckAndStage(const TBigTextStore& input, const std::string& inputPath, const RunOutput& output,
                            bool autosave);
    // Puts a checked result in place and logs the run's warnings; a result
    // that failed its check is dropped, the source left as it is.
    void AutosaveResult(RunResult& result, const std::string& inputPath, const RunOutput& output);
    // Shows the result in a new output window, which holds its source.
    void ShowRunResult(const RunResult& result, const std::string& inputPath, const RunOutput& output,
                       std::unique_ptr<const TStringList> sourceLines);
    // Adds the run's warnings to the log as a block of source, whose result
    // went to result, and shows the Warnings window. linesOf is the file
    // whose lines the warnings name.
    void LogRunWarnings(const std::string& source, const std::string& result, const std::string& linesOf);
    // Shows the source line a logged warning names, in the source's input
    // window, which is opened when none is.
    void GoToWarning(std::int32_t logLine);
    // Lists in the Changes window what the run of window changed.
    void ShowChangesOf(const TMDIChild& window);
    // While the Changes window is open it follows the active output window,
    // leaving the keyboard with the window the user chose.
    void FollowWithChanges();
    // A result that did not reach its file: a refusal is shown and the run
    // goes on; a failed write is raised, ending the command.
    void ReportFailure(const std::exception_ptr& failure);
    // Save for one output window; a refusal shows in the error box and
    // returns, a failed write raises.
    void SaveOutputWindow(TMDIChild& window, bool replace);
    // The file Save writes for window.
    static std::string SaveTargetOf(const TMDIChild& window, bool replace);
    // Before an output window with a result not on disk goes away: asks
    // whether to save it there, and saves it on Yes. False when the window
    // must stay: the user cancelled, or the save failed.
    bool QuerySaveResult(TMDIChild& window);
    bool QuerySaveResults(const std::vector<TMDIChild*>& windows);

    StartupConfig config_;
    MainFormServices services_;
    std::unique_ptr<TProgressRunHost> runHost_;
    THelpKeyFilter* helpKeys_ = nullptr;
    QMetaObject::Connection activeFormChanged_;
    QMetaObject::Connection activeChildChanged_;
    QMetaObject::Connection followChanges_;
    bool shown_ = false;
    bool running_ = false;
    // Exit or the close box during a run: the program ends after it.
    bool closeRequested_ = false;
    // The last QuerySaveResult kept its window open; Close all stops there.
    bool keptOpen_ = false;
    // The names the session's results and backups have taken.
    ResultWriter results_;
};

}  // namespace zandrel
