#include "workspace/main_form.h"

#include <algorithm>
#include <cerrno>
#include <array>
#include <string_view>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QWindow>

#include "platform/application_title.h"
#include "platform/error_box.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/help_context.h"
#include "platform/help_viewer.h"
#include "settings/convert_options_dialog.h"
#include "settings/preferences_dialog.h"
#include "settings/settings_file.h"
#include "settings/usage_window.h"
#include "settings/warnings_window.h"
#include "settings/words_file.h"
#include "settings/words_window.h"
#include "textview/big_text.h"
#include "workspace/about_box.h"
#include "workspace/changes_window.h"
#include "workspace/command_enabling.h"
#include "workspace/command_messages.h"
#include "workspace/document_caption.h"
#include "workspace/main_menus.h"
#include "workspace/mdi_child.h"
#include "workspace/program_icon.h"
#include "workspace/progress_run_host.h"

namespace zandrel {
namespace {

constexpr int kHelpContext = 1;
constexpr int kProgressPanelWidth = 89;
// Every kind of Pascal source first, so that a folder of .pp or .inc files
// does not look empty; then the classic pair.
constexpr char kOpenFilter[] =
    "Pascal sources (*.pas *.pp *.dpr *.lpr *.dpk *.inc)|*.pas;*.pp;*.dpr;*.lpr;*.dpk;*.inc|"
    "All files (*.*)|*.*|Pascal sources|*.pas;*.dpr";

struct CommandBinding {
    std::string_view Name;
    void (TMainForm::*Handler)();
};

constexpr std::array kMenuCommands{
    CommandBinding{"miOpen", &TMainForm::miOpenClick},
    CommandBinding{"miClose", &TMainForm::miCloseClick},
    CommandBinding{"miCloseall", &TMainForm::miCloseallClick},
    CommandBinding{"miSave", &TMainForm::miSaveClick},
    CommandBinding{"miSaveAll", &TMainForm::miSaveAllClick},
    CommandBinding{"miSaveAs", &TMainForm::miSaveAsClick},
    CommandBinding{"FileExitItem", &TMainForm::FileExitItemClick},
    CommandBinding{"miViewChanges", &TMainForm::miViewChangesClick},
    CommandBinding{"miViewIdentifirs", &TMainForm::miViewIdentifirsClick},
    CommandBinding{"miViewUses", &TMainForm::miViewUsesClick},
    CommandBinding{"miWarnings", &TMainForm::miWarningsClick},
    CommandBinding{"Run2", &TMainForm::sbGoClick},
    CommandBinding{"Runall1", &TMainForm::sbGoAllClick},
    CommandBinding{"Preferences1", &TMainForm::Preferences1Click},
    CommandBinding{"miCodeCoverting", &TMainForm::miCodeCovertingClick},
    CommandBinding{"WindowCascadeItem", &TMainForm::WindowCascadeItemClick},
    CommandBinding{"WindowTileItem", &TMainForm::WindowTileItemClick},
    CommandBinding{"WindowArrangeItem", &TMainForm::WindowArrangeItemClick},
    CommandBinding{"WindowMinimizeItem", &TMainForm::WindowMinimizeItemClick},
    CommandBinding{"miContents", &TMainForm::miContentsClick},
    CommandBinding{"miAbout", &TMainForm::miAboutClick},
};

constexpr std::array kButtonCommands{
    CommandBinding{"OpenBtn", &TMainForm::miOpenClick},
    CommandBinding{"sbSave", &TMainForm::miSaveClick},
    CommandBinding{"sbGo", &TMainForm::sbGoClick},
    CommandBinding{"sbGoAll", &TMainForm::sbGoAllClick},
    CommandBinding{"sbChanges", &TMainForm::miViewChangesClick},
    CommandBinding{"sbConfig", &TMainForm::Preferences1Click},
    CommandBinding{"sbReplace", &TMainForm::sbReplaceClick},
    CommandBinding{"sbConvertOptions", &TMainForm::miCodeCovertingClick},
    CommandBinding{"ExitBtn", &TMainForm::FileExitItemClick},
};

// A document window's own menu claims keys (Ctrl+W for its Close) that the
// main menus hold; a key with two owners would do nothing.
void LeaveShortcutsToMenus(QMdiSubWindow& window, const QMenuBar& menus) {
    if (window.systemMenu() == nullptr) return;
    QList<QKeySequence> taken;
    for (const QAction* action : menus.findChildren<QAction*>()) taken += action->shortcuts();
    for (QAction* action : window.systemMenu()->actions()) {
        QList<QKeySequence> kept = action->shortcuts();
        kept.removeIf([&taken](const QKeySequence& key) { return taken.contains(key); });
        action->setShortcuts(kept);
    }
}

// An output window that holds its whole result and the source it came
// from: the Changes window can list what the run changed.
bool HasChangesToList(const TMDIChild* window) {
    return window != nullptr && window->SourceLines() != nullptr && !window->Incomplete();
}

}  // namespace

TMainForm::TMainForm(StartupConfig config, MainFormServices services, QWidget* parent)
    : QMainWindow(parent),
      FormPlacement1(config.SettingsFile, std::string(PlacementSection)),
      config_(std::move(config)),
      services_(services) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, kHelpContext);
    Menus = new TMainMenus(*this);
    ClientArea = new QMdiArea(this);
    ClientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ClientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Closing the active window activates the one active before it.
    ClientArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(ClientArea);
    CreateStatusBar();
    runHost_ = std::make_unique<TProgressRunHost>(ProgressBar1);
    ConnectCommands();
    FormCreate();
    CreateAuxiliaryWindows();
}

TMainForm::~TMainForm() {
    if (!FormPlacement1.Saved()) {
        try {
            FormPlacement1.Save(*this);
        } catch (const Exception&) {
            // Nothing can be shown any more while the window goes away.
        }
    }
    FormDestroy();
}

void TMainForm::CreateStatusBar() {
    Panel1 = new QStatusBar(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setSizeGripEnabled(false);
    setStatusBar(Panel1);
    StatusLine = new QLabel(Panel1);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel1->addWidget(StatusLine, 1);
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(kProgressPanelWidth);
    auto* layout = new QHBoxLayout(Panel2);
    layout->setContentsMargins(2, 2, 2, 2);
    ProgressBar1 = CreateMainProgressBar(Panel2);
    Panel1->addPermanentWidget(Panel2);
}

void TMainForm::ConnectCommands() {
    for (const auto& binding : kMenuCommands) {
        connect(Menus->Action(binding.Name), &QAction::triggered, this, [this, binding] { Guarded(binding.Handler); });
    }
    for (const auto& binding : kButtonCommands) {
        connect(Menus->Button(binding.Name), &QToolButton::clicked, this, [this, binding] { Guarded(binding.Handler); });
    }
    connect(Menus->Menu("Window1"), &QMenu::aboutToShow, this, [this] { Menus->FillWindowList(*ClientArea); });
}

void TMainForm::Guarded(void (TMainForm::*command)()) {
    try {
        (this->*command)();
    } catch (const std::exception& error) {
        services_.Errors.ShowException(error);
    }
}

void TMainForm::FormCreate() {
    // Hints reach DisplayHint as status-tip events (see event()); F1 goes to
    // the help viewer from wherever the keyboard is.
    helpKeys_ = new THelpKeyFilter(services_.Help, this);
    qApp->installEventFilter(helpKeys_);
    activeFormChanged_ = connect(qApp, &QGuiApplication::focusWindowChanged, this, &TMainForm::UpdateMenuItems);
    activeChildChanged_ = connect(ClientArea, &QMdiArea::subWindowActivated, this, &TMainForm::UpdateMenuItems);

    IdentifierDictionary = std::make_unique<zandrel::IdentifierDictionary>();
    UsedUnits = std::make_unique<UsedUnitList>();
    WarningsLog = std::make_unique<TStringList>();
    RunWarnings = std::make_unique<TStringList>();
    OutputLines = std::make_unique<TStringList>();

    AcceptDroppedFiles();

    SetDefaultOptions(FormatOptions);
    ReportUnreadableSettings();
    try {
        LoadSettings(config_.SettingsFile, FormatOptions);
    } catch (const Exception& error) {
        services_.Errors.ShowException(error);
    }

    // The dictionary keeps itself sorted, loaded or not. One not saved yet is
    // no fault: runs fill it and the Identifiers window's Save creates it.
    // Only a file that is there but cannot be read is reported.
    if (QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(config_.DictionaryFile)))) {
        try {
            const DictionaryLoad load = LoadDictionary(config_.DictionaryFile, *IdentifierDictionary);
            if (load.NulLine != 0)
                services_.Errors.ShowError(config_.DictionaryFile + ": " + NulByteWarning(load.NulLine));
        } catch (const Exception& error) {
            services_.Errors.ShowException(error);
        }
    }
}

// Settings not saved yet are no fault: the defaults apply. A file that is
// there but cannot be read is reported, as the options are then the
// defaults and not the ones chosen.
void TMainForm::ReportUnreadableSettings() {
    try {
        const ReadOnlyFile settings(config_.SettingsFile);
    } catch (const EInOutError& error) {
        if (error.ErrorCode() != ENOENT) services_.Errors.ShowException(EFOpenError(config_.SettingsFile));
    }
}

void TMainForm::CreateAuxiliaryWindows() {
    formChanges = new TformChanges(this);
    followChanges_ = connect(ClientArea, &QMdiArea::subWindowActivated, this, &TMainForm::FollowWithChanges);
    formWarnings = new TformWarnings(this);
    connect(formWarnings, &TformWarnings::WarningChosen, this, &TMainForm::GoToWarning);
    formUsage = new TformUsage(this);
    formWords = new TformWords(*IdentifierDictionary, config_.DictionaryFile, services_.Errors, this);
}

void TMainForm::setVisible(bool visible) {
    const bool firstShow = visible && !shown_;
    if (firstShow) {
        shown_ = true;
        FormPlacement1.Restore(*this);
    }
    QMainWindow::setVisible(visible);
    if (firstShow) FormShow();
}

void TMainForm::FormShow() {
    // Arguments are opened as typed; the first that fails ends the batch.
    try {
        for (const std::string& argument : config_.Arguments) CreateInputWindow(InputCaption(argument), argument);
    } catch (const std::exception& error) {
        services_.Errors.ShowException(error);
    }
    Menus->Button("sbReplace")->setChecked(FormatOptions.Replace);
    // Without arguments no window was created to run the enabling; the
    // window commands must not start enabled.
    UpdateMenuItems();
}

void TMainForm::FormDestroy() {
    // The document windows go after this window's own part is gone; their
    // activations must reach none of its members.
    disconnect(activeFormChanged_);
    disconnect(activeChildChanged_);
    disconnect(followChanges_);
    qApp->removeEventFilter(helpKeys_);
    services_.Help.Quit();
    UsedUnits.reset();
    IdentifierDictionary.reset();
    WarningsLog.reset();
    RunWarnings.reset();
    OutputLines.reset();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The window being processed and OutputLines must outlive the run; the
    // run closes the window again when it is over.
    if (running_) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    if (!QuerySaveResults(MDIChildren())) {
        event->ignore();
        return;
    }
    try {
        FormPlacement1.Save(*this);
    } catch (const Exception& error) {
        services_.Errors.ShowException(error);
    }
    event->accept();
    // The program ends with its main window, whatever else is open: the
    // help window would otherwise keep it running unseen behind it.
    services_.Help.Quit();
    emit Closed();
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::DisplayHint(const QString& hint) {
    StatusLine->setText(hint);
}

RunHost& TMainForm::Host() {
    return *runHost_;
}

TMDIChild* TMainForm::ChildOf(QMdiSubWindow* window) {
    return window != nullptr ? qobject_cast<TMDIChild*>(window->widget()) : nullptr;
}

std::vector<TMDIChild*> TMainForm::MDIChildren() const {
    // Qt lists the most recently activated window last.
    const auto windows = ClientArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    std::vector<TMDIChild*> children;
    children.reserve(static_cast<std::size_t>(windows.size()));
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (TMDIChild* child = ChildOf(*window)) children.push_back(child);
    }
    return children;
}

int TMainForm::MDIChildCount() const {
    return static_cast<int>(MDIChildren().size());
}

TMDIChild* TMainForm::ActiveMDIChild() const {
    return ChildOf(ClientArea->currentSubWindow());
}

TMDIChild* TMainForm::NewMDIChild() {
    auto* child = new TMDIChild;
    QMdiSubWindow* window = ClientArea->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    LeaveShortcutsToMenus(*window, *Menus->MainMenu1);
    window->show();
    PlaceNewWindow(*window, *child->BigText1);
    ClientArea->setActiveSubWindow(window);
    return child;
}

TMDIChild* TMainForm::CreateInputWindow(const std::string& caption, const std::string& fileName) {
    if (MDIChildCount() >= MaxDocumentWindows) return nullptr;
    TMDIChild* child = NewMDIChild();
    child->CloseAction = TCloseAction::FreeOnClose;
    child->SetCaption(caption);
    // No other file's result or backup may take the name of a file open here.
    results_.AddSource(fileName);
    child->Closed = [this, fileName] { results_.RemoveSource(fileName); };
    try {
        child->BigText1->LoadFromFile(fileName);
        // A store that had to make room holds only the end of the file.
        if (child->BigText1->Store().DiscardedLines() > 0) throw EOutOfResources(MoreLinesThanHeldMessage(fileName));
    } catch (...) {
        child->SetIncomplete(true);
        UpdateMenuItems();
        throw;
    }
    UpdateMenuItems();
    return child;
}

TMDIChild* TMainForm::CreateOutputWindow(const std::string& caption, const TStringList& lines) {
    if (MDIChildCount() >= MaxDocumentWindows) return nullptr;
    TMDIChild* child = NewMDIChild();
    child->CloseAction = TCloseAction::FreeOnClose;
    child->CloseQuery = [this](TMDIChild& window) { return QuerySaveResult(window); };
    child->SetCaption(caption);
    TBigText& text = *child->BigText1;
    text.Clear();
    for (const std::string_view line : lines) text.AddLine(line, false);
    // The trailing empty line draws the whole text once; the result is
    // read from its top, where it can be compared with its source.
    text.AddLine("", true);
    // A store that had to make room holds only the end of the result.
    child->SetIncomplete(text.Store().DiscardedLines() > 0);
    text.ScrollTo(0, 0);
    UpdateMenuItems();
    return child;
}

void TMainForm::UpdateMenuItems() {
    const TMDIChild* active = ActiveMDIChild();
    const CommandStates states =
        ComputeCommandStates(MDIChildCount(), active != nullptr ? active->Caption() : std::string(),
                             HasChangesToList(active), FormatOptions.Replace,
                             WarningsLog != nullptr ? WarningsLog->Count() : 0);
    Menus->Button("sbGo")->setEnabled(states.Run);
    Menus->Button("sbSave")->setEnabled(states.Save);
    Menus->Button("sbChanges")->setEnabled(states.Changes);
    Menus->Action("miViewChanges")->setEnabled(states.Changes);
    Menus->Button("sbReplace")->setChecked(states.ReplacePressed);
    Menus->Action("miSave")->setEnabled(states.Save);
    Menus->Action("miSaveAs")->setEnabled(states.Save);
    Menus->Action("miClose")->setEnabled(states.CloseAndArrange);
    Menus->Action("miCloseall")->setEnabled(states.CloseAndArrange);
    Menus->Action("miWarnings")->setEnabled(states.Warnings);
    for (const char* name : {"WindowCascadeItem", "WindowTileItem", "WindowArrangeItem", "WindowMinimizeItem"}) {
        Menus->Action(name)->setEnabled(states.CloseAndArrange);
    }
}

OpenDialogRequest OpenSourcesRequest() {
    OpenDialogRequest request;
    request.Filter = kOpenFilter;
    request.FilterIndex = 1;
    request.DefaultExt = "pas";
    request.MultiSelect = true;
    return request;
}

void TMainForm::miOpenClick() {
    const std::vector<std::string> names = services_.OpenFiles.Execute(OpenSourcesRequest());
    try {
        for (const std::string& name : names) {
            if (MDIChildCount() < MaxDocumentWindows) CreateInputWindow(InputCaption(name), name);
        }
    } catch (...) {
        UpdateMenuItems();
        throw;
    }
    UpdateMenuItems();
}

void TMainForm::miCloseClick() {
    if (TMDIChild* child = ActiveMDIChild()) child->parentWidget()->close();
}

void TMainForm::miCloseallClick() {
    const std::vector<TMDIChild*> children = MDIChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        keptOpen_ = false;
        (*child)->parentWidget()->close();
        // Cancel on one result's question ends the whole command.
        if (keptOpen_) return;
    }
}

void TMainForm::FileExitItemClick() {
    close();
}

void TMainForm::miViewChangesClick() {
    const TMDIChild* active = ActiveMDIChild();
    if (!HasChangesToList(active)) return;
    ShowChangesOf(*active);
    formChanges->ShowOnTop();
}

void TMainForm::FollowWithChanges() {
    const TMDIChild* active = ActiveMDIChild();
    if (formChanges->isVisible() && HasChangesToList(active)) ShowChangesOf(*active);
}

void TMainForm::ShowChangesOf(const TMDIChild& window) {
    const TStringList& source = *window.SourceLines();
    const std::vector<std::string_view> sourceLines(source.begin(), source.end());
    formChanges->ShowChanges(window.SourcePath(), sourceLines, CaptionPath(window.Caption()), window.ResultLines());
}

void TMainForm::miViewIdentifirsClick() {
    formWords->ShowIdentifiers();
}

void TMainForm::miViewUsesClick() {
    formUsage->ShowUnits(*UsedUnits);
}

// Refreshes and shows the Warnings window; runs that log warnings call it too.
void TMainForm::miWarningsClick() {
    formWarnings->Refresh(*WarningsLog);
    formWarnings->ShowOnTop();
}

// Each options dialog lives for one command; confirmed, it has written the
// settings file before the commands are refreshed.
void TMainForm::Preferences1Click() {
    (new TformPreferences(services_.Help, this))
        ->Execute(FormatOptions, config_.SettingsFile, services_.Errors, [this] { UpdateMenuItems(); });
}

void TMainForm::miCodeCovertingClick() {
    (new TformConvertOptions(services_.Help, this))
        ->Execute(FormatOptions, config_.SettingsFile, services_.Errors, [this] { UpdateMenuItems(); });
}

void TMainForm::sbReplaceClick() {
    FormatOptions.Replace = Menus->Button("sbReplace")->isChecked();
    SaveSettings(config_.SettingsFile, FormatOptions);
}

void TMainForm::miContentsClick() {
    services_.Help.ShowContext(kHelpContext);
}

void TMainForm::miAboutClick() {
    TAboutBox about(this);
    about.exec();
}

}  // namespace zandrel
