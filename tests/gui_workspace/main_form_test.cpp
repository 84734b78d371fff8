// The desktop program's main window and document windows, driven offscreen.
#include <algorithm>
#include <map>
#include <memory>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/build_profile.h"
#include "platform/help_window.h"
#include "platform/profile_file.h"
#include "platform/qt_help_viewer.h"
#include "settings/settings_file.h"
#include "test_session.h"
#include "textview/big_text.h"
#include "workspace/about_box.h"
#include "workspace/main_form.h"
#include "workspace/main_menus.h"
#include "workspace/mdi_child.h"

using namespace zandrel;
using namespace zandrel::testing;

// Each test builds its own Session, whose temporary folder holds the sources, the word list and
// the settings, and calls Start to get the main window, with or without file arguments. The
// session also records what the program would show or ask: messages gather in Errors.Shown, file
// requests in OpenFiles, help calls in Help. A test therefore acts through menu actions, buttons
// or keys and then compares window captions, files and those records. Destroying session.Form ends
// one run of the program, so a test can start it again on the same folder.
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test. The folder is static because a local one
    // would be deleted on return, leaving the variable pointing at a folder that is gone.
    void initTestCase() {
        // Nothing may reach the user's own configuration.
        static QTemporaryDir configHome;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }

    // Relative arguments are found through the current folder, while the caption keeps the text as
    // given, so "./sub//b.pas" is not tidied to "sub/b.pas".
    void argumentsOpenInOrderWithCaptionsAsTyped() {
        Session session;
        QDir(session.Dir.path()).mkdir("sub");
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\nend.\r\n");
        WriteFile(session.Dir.filePath("sub/b.pas"), "unit B;\r\n\r\nend.\r\n");
        const QString previous = QDir::currentPath();
        // The current folder belongs to the whole process, so it is changed for the start alone
        // and put back before the checks, which may leave the test early.
        QDir::setCurrent(session.Dir.path());
        TMainForm& form = session.Start({"a.pas", "./sub//b.pas"});
        QDir::setCurrent(previous);

        QVERIFY(session.Errors.Shown.empty());
        QCOMPARE(CreationOrderCaptions(form), (std::vector<std::string>{"IN:a.pas", "IN:./sub//b.pas"}));
        // MDIChildren begins with the window activated last, so b.pas, opened second, is at 0.
        // CreationOrderCaptions above gives the opposite order here.
        const auto children = form.MDIChildren();
        QCOMPARE(children[0]->Caption(), std::string("IN:./sub//b.pas"));
        QCOMPARE(form.ActiveMDIChild(), children[0]);
        // The text "unit B;", an empty line and "end." makes three lines: the final CR LF ends the
        // last line and does not begin a fourth in an input window.
        QCOMPARE(children[0]->BigText1->Count(), 3);
        QCOMPARE(children[1]->BigText1->GetLine(0), std::string("unit A;"));
        QVERIFY(!children[0]->Incomplete() && !children[1]->Incomplete());
    }

    // The missing file comes first on purpose. Its window is created and stays, empty and marked
    // incomplete, but a.pas after it is not opened, so the count is 1 and not 2.
    void failingArgumentLeavesEmptyIncompleteWindowAndStopsTheBatch() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n");
        const std::string missing = session.Path("missing.pas");
        TMainForm& form = session.Start({missing, session.Path("a.pas")});

        QCOMPARE(session.Errors.Shown, std::vector<std::string>{missing + ": File not found."});
        QCOMPARE(form.MDIChildCount(), 1);
        TMDIChild* child = form.ActiveMDIChild();
        QCOMPARE(child->Caption(), "IN:" + missing);
        QVERIFY(child->Incomplete());
        QCOMPARE(child->BigText1->Count(), 0);
    }

    void wideTextOpensAnIncompleteWindowWithItsMessage() {
        Session session;
        // The length is passed because the text contains zero bytes, at which a plain C string
        // would end: two bytes of byte order mark and four characters of two bytes each make 10.
        WriteFile(session.Dir.filePath("wide.pas"), QByteArray("\xFF\xFEu\0n\0i\0t\0", 10));
        const std::string wide = session.Path("wide.pas");
        TMainForm& form = session.Start({wide});

        QCOMPARE(session.Errors.Shown,
                 std::vector<std::string>{wide + ": UTF-16 text is not supported; it was not formatted."});
        QCOMPARE(form.MDIChildCount(), 1);
        QVERIFY(form.ActiveMDIChild()->Incomplete());
        QCOMPARE(form.ActiveMDIChild()->BigText1->Count(), 0);
    }

    // The program starts without arguments here, so both windows come from the drop. They open in
    // the order dropped and are captioned with the full path, since that is what a drop delivers.
    void droppedFilesOpenAsInputWindows() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n");
        WriteFile(session.Dir.filePath("b.pp"), "unit B;\r\n");
        TMainForm& form = session.Start();

        QVERIFY(DropFiles(form, {session.Path("a.pas"), session.Path("b.pp")}));
        QCOMPARE(CreationOrderCaptions(form),
                 (std::vector<std::string>{"IN:" + session.Path("a.pas"), "IN:" + session.Path("b.pp")}));
        QVERIFY(session.Errors.Shown.empty());
    }

    // Two starts are compared: in the first words.lst does not exist, in the second a folder has
    // that name. Both leave the dictionary empty and still open a.pas, but only the second gives a
    // message.
    void dictionaryNotYetSavedIsNoErrorButOneThatCannotBeReadIs() {
        for (const bool unreadable : {false, true}) {
            Session session;
            WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n");
            QFile::remove(session.Dir.filePath("words.lst"));
            // A folder can be found but not read as a file, whoever runs the test. Removed
            // permission bits would not stop the superuser.
            if (unreadable) QVERIFY(QDir(session.Dir.path()).mkdir("words.lst"));
            TMainForm& form = session.Start({session.Path("a.pas")});

            QCOMPARE(session.Errors.Shown,
                     unreadable ? std::vector<std::string>{"Cannot open file " + session.Path("words.lst") + "."}
                                : std::vector<std::string>{});
            QCOMPARE(form.IdentifierDictionary->Count(), std::size_t{0});
            QVERIFY(form.isVisible());
            QCOMPARE(form.MDIChildCount(), 1);
        }
    }

    // The same distinction for the settings: no file means the defaults without a word, a folder
    // under the file's name means one message and the defaults as well. The session writes no
    // settings file of its own, so nothing has to be removed first.
    void settingsNotSavedYetAreNoErrorButAFileThatCannotBeReadIs() {
        for (const bool unreadable : {false, true}) {
            Session session;
            if (unreadable) QVERIFY(QDir(session.Dir.path()).mkdir("zandrel.INI"));
            TMainForm& form = session.Start();

            QCOMPARE(session.Errors.Shown,
                     unreadable ? std::vector<std::string>{"Cannot open file " + session.SettingsFile() + "."}
                                : std::vector<std::string>{});
            QVERIFY(form.FormatOptions.Autosave);  // the defaults
            QVERIFY(form.isVisible());
        }
    }

    void dictionaryAndSettingsAreReadAtStart() {
        Session session;
        WriteFile(session.Dir.filePath("zandrel.INI"), "[Converting]\r\nStep=4\r\n[Preferences]\r\nReplace=1\r\n");
        TMainForm& form = session.Start();

        QVERIFY(session.Errors.Shown.empty());
        // The two entries come from the word list that the session puts in its folder; the
        // settings written above do not touch the dictionary.
        QCOMPARE(form.IdentifierDictionary->Count(), std::size_t{2});
        QCOMPARE(form.FormatOptions.Step, 4);
        QVERIFY(form.Menus->Button("sbReplace")->isChecked());
        QVERIFY(form.FormatOptions.Autosave);  // defaults stay where the file says nothing
        // With no document window open, the commands that need one start out disabled.
        for (const char* name : {"miClose", "miCloseall", "miSave", "WindowTileItem"}) {
            QVERIFY2(!form.Menus->Action(name)->isEnabled(), name);
        }
    }

    // The list is ordered by last activation. From c, b, a, activating a gives a, c, b, and
    // activating b then gives b, a, c. Closing the active b hands the activation to the next in
    // the list, a.
    void windowOrderFollowsActivation() {
        Session session;
        TMainForm& form = session.Start();
        TMDIChild* a = form.CreateOutputWindow("OUT:a", {});
        TMDIChild* b = form.CreateOutputWindow("OUT:b", {});
        TMDIChild* c = form.CreateOutputWindow("OUT:c", {});
        QCOMPARE(form.MDIChildren(), (std::vector<TMDIChild*>{c, b, a}));

        Activate(form, a);
        QCOMPARE(form.MDIChildren(), (std::vector<TMDIChild*>{a, c, b}));
        Activate(form, b);
        QCOMPARE(form.MDIChildren(), (std::vector<TMDIChild*>{b, a, c}));

        form.miCloseClick();
        QCOMPARE(form.MDIChildren(), (std::vector<TMDIChild*>{a, c}));
        QCOMPARE(form.ActiveMDIChild(), a);

        // The Window menu lists the windows in creation order, the active one checked.
        QMenu* menu = form.Menus->Menu("Window1");
        // The window entries are brought up to date when the menu is about to show. Emitting the
        // signal does that without opening a popup, which would take the mouse and keyboard.
        emit menu->aboutToShow();
        // The window entries stand at the end of the menu, after its fixed commands, so with two
        // windows open they are the last two actions.
        const auto items = menu->actions().mid(menu->actions().size() - 2);
        QCOMPARE(items[0]->text(), QString("&1 OUT:a"));
        QCOMPARE(items[1]->text(), QString("&2 OUT:c"));
        QVERIFY(items[0]->isChecked() && !items[1]->isChecked());
        items[1]->trigger();
        QCOMPARE(form.ActiveMDIChild(), c);
    }

    // Close all has to go on past a window that refuses: of the three windows open, the input and
    // OUT:b.new close while the one set to IgnoreClose stays. Once that one may close too, a
    // second call leaves none.
    void closeAllClosesEveryWindowThatMayClose() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n");
        TMainForm& form = session.Start({session.Path("a.pas")});
        TMDIChild* busy = form.CreateOutputWindow("OUT:a.new", Lines({"unit A;"}));
        form.CreateOutputWindow("OUT:b.new", {});
        busy->CloseAction = TCloseAction::IgnoreClose;

        form.miCloseallClick();
        QCOMPARE(form.MDIChildren(), std::vector<TMDIChild*>{busy});

        busy->CloseAction = TCloseAction::FreeOnClose;
        form.miCloseallClick();
        QCOMPARE(form.MDIChildCount(), 0);
        for (const char* name : {"miClose", "miCloseall", "miSave", "miSaveAs", "WindowCascadeItem", "WindowTileItem",
                                 "WindowArrangeItem", "WindowMinimizeItem"}) {
            QVERIFY2(!form.Menus->Action(name)->isEnabled(), name);
        }
        // The button for a run goes off with the last window, while the menu action Run2 stays
        // enabled even then.
        QVERIFY(!form.Menus->Button("sbGo")->isEnabled());
        QVERIFY(form.Menus->Action("Run2")->isEnabled());
    }

    // An input window can be run but not saved, an output window saved but not run. The output
    // window is created last and so is active at the first check.
    void commandsFollowTheKindOfTheActiveWindow() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n");
        TMainForm& form = session.Start({session.Path("a.pas")});
        TMDIChild* input = form.ActiveMDIChild();
        form.CreateOutputWindow("OUT:a.new", {});
        struct Expected {
            bool Run, Save;
        };
        // QCOMPARE and QVERIFY return from the function they stand in when they fail. Here that is
        // the lambda, so a mismatch is recorded as a failure and the test goes on to the next
        // window.
        const auto check = [&](Expected expected) {
            QCOMPARE(form.Menus->Button("sbGo")->isEnabled(), expected.Run);
            QCOMPARE(form.Menus->Button("sbSave")->isEnabled(), expected.Save);
            QCOMPARE(form.Menus->Action("miSave")->isEnabled(), expected.Save);
            QCOMPARE(form.Menus->Action("miSaveAs")->isEnabled(), expected.Save);
            QVERIFY(form.Menus->Action("Run2")->isEnabled());
            // Nothing has been run in this session, so there is no log of warnings to show,
            // whichever window is active.
            QVERIFY(!form.Menus->Action("miWarnings")->isEnabled());
        };
        check({false, true});
        Activate(form, input);
        check({true, false});
    }

    void toolBarHoldsFiveGroupsAndReplaceIsAToggleThatKeepsThePreference() {
        Session session;
        TMainForm& form = session.Start();
        // Separators are written as "|" and buttons by their object names, so one comparison
        // covers the order of the buttons and the grouping: four separators make five groups.
        QStringList layout;
        for (QAction* action : form.Menus->SpeedPanel->actions()) {
            QWidget* button = form.Menus->SpeedPanel->widgetForAction(action);
            layout << (action->isSeparator() ? QString("|") : button->objectName());
        }
        QCOMPARE(layout, (QStringList{"OpenBtn", "sbSave", "|", "sbGo", "sbGoAll", "sbChanges", "|", "sbConfig",
                                      "sbReplace", "|", "sbConvertOptions", "|", "ExitBtn"}));
        QToolButton* replace = form.Menus->Button("sbReplace");
        QCOMPARE(replace->text(), QString("R"));
        QVERIFY(!replace->isChecked());

        // Set elsewhere (the Preferences dialog), it shows at the next enabling.
        form.FormatOptions.Replace = true;
        // Assigning the option does not reach the button by itself. UpdateMenuItems copies the
        // option to the button's checked state.
        form.UpdateMenuItems();
        QVERIFY(replace->isChecked());
        // The button is down at this point, so the first click releases it and the second presses
        // it again. Each click has to change the button, the option and the file.
        for (const bool pressed : {false, true}) {
            QTest::mouseClick(replace, Qt::LeftButton);
            QCOMPARE(replace->isChecked(), pressed);
            QCOMPARE(form.FormatOptions.Replace, pressed);
            // A new TIniFile is made for each click, so the value is read from the settings file
            // and shows that the click itself stored it, without waiting for the program to end.
            QCOMPARE(TIniFile(session.SettingsFile()).ReadString("Preferences", "Replace", ""),
                     std::string(pressed ? "1" : "0"));
        }
    }

    void documentWindowsStopAtTheLimit() {
        Session session;
        TMainForm& form = session.Start();
        // One place is left free, so that of the three files chosen below exactly one fits.
        for (int i = 0; i < MaxDocumentWindows - 1; ++i) QVERIFY(form.CreateOutputWindow("OUT:x", {}) != nullptr);
        for (const char* name : {"a.pas", "b.pas", "c.pas"}) WriteFile(session.Dir.filePath(name), "unit X;\r\n");
        session.OpenFiles.Answer = {session.Path("a.pas"), session.Path("b.pas"), session.Path("c.pas")};

        form.Menus->Action("miOpen")->trigger();
        // The first file, a.pas, takes the last place; b.pas and c.pas are dropped without a
        // message. At the limit both functions that create windows return nullptr, which their
        // callers have to expect.
        QCOMPARE(form.MDIChildCount(), MaxDocumentWindows);
        QCOMPARE(form.MDIChildren()[0]->Caption(), "IN:" + session.Path("a.pas"));
        QVERIFY(form.CreateOutputWindow("OUT:y", {}) == nullptr);
        QVERIFY(form.CreateInputWindow("IN:" + session.Path("b.pas"), session.Path("b.pas")) == nullptr);
        QCOMPARE(form.MDIChildCount(), MaxDocumentWindows);
        QVERIFY(session.Errors.Shown.empty());
    }

    // The first request is left unanswered, which counts as cancelling and opens nothing, but its
    // contents are still recorded. The second shows what becomes of a list with a repeated and a
    // missing file.
    void openAsksForPascalSourcesAndOpensEveryChosenFile() {
        Session session;
        TMainForm& form = session.Start();
        form.Menus->Action("miOpen")->trigger();  // cancelled
        QCOMPARE(form.MDIChildCount(), 0);
        const OpenDialogRequest& request = session.OpenFiles.Requests.at(0);
        // The filter is a row of descriptions and patterns separated by "|", here three pairs,
        // with the patterns inside a pair separated by ";".
        QCOMPARE(request.Filter, std::string("Pascal sources (*.pas *.pp *.dpr *.lpr *.dpk *.inc)|"
                                             "*.pas;*.pp;*.dpr;*.lpr;*.dpk;*.inc|"
                                             "All files (*.*)|*.*|Pascal sources|*.pas;*.dpr"));
        QCOMPARE(request.FilterIndex, 1);
        QCOMPARE(request.DefaultExt, std::string("pas"));
        QVERIFY(request.MultiSelect);

        for (const char* name : {"a.pas", "b.dpr", "c.pas"}) WriteFile(session.Dir.filePath(name), "program X;\r\n");
        // b.dpr is named twice and gets two windows. gone.pas gets an empty, incomplete window and
        // stops the batch, so c.pas is not opened although it exists: five names, four windows.
        session.OpenFiles.Answer = {session.Path("b.dpr"), session.Path("a.pas"), session.Path("b.dpr"),
                                    session.Path("gone.pas"), session.Path("c.pas")};
        form.Menus->Action("miOpen")->trigger();
        QCOMPARE(CreationOrderCaptions(form),
                 (std::vector<std::string>{"IN:" + session.Path("b.dpr"), "IN:" + session.Path("a.pas"),
                                           "IN:" + session.Path("b.dpr"), "IN:" + session.Path("gone.pas")}));
        QCOMPARE(session.Errors.Shown, std::vector<std::string>{session.Path("gone.pas") + ": File not found."});
        QVERIFY(form.ActiveMDIChild()->Incomplete());
    }

    // Three ways in which a file cannot be read must give three different messages, each beginning
    // with the full path. The files are opened one at a time because a failure would stop a batch.
    void everyFileErrorNamesTheFile() {
        Session session;
        QVERIFY(QDir(session.Dir.path()).mkdir("folder.pas"));
        WriteFile(session.Dir.filePath("locked.pas"), "unit L;\r\n");
        QFile::setPermissions(session.Dir.filePath("locked.pas"), QFile::Permissions());
        struct Case {
            QString Name;
            std::string Message;
        };
        std::vector<Case> cases{{"missing.pas", "File not found"}, {"folder.pas", "Is a directory"}};
        // Permission bits do not stop the superuser.
        if (::geteuid() != 0) cases.push_back({"locked.pas", "Access denied"});
        TMainForm& form = session.Start();
        for (const Case& c : cases) {
            // The list is emptied for each case, so the comparison below sees the message of this
            // file alone.
            session.Errors.Shown.clear();
            session.OpenFiles.Answer = {session.Path(c.Name)};
            form.Menus->Action("miOpen")->trigger();
            QCOMPARE(session.Errors.Shown, std::vector<std::string>{session.Path(c.Name) + ": " + c.Message + "."});
        }
    }

    void outputWindowEndsWithAnEmptyLine() {
        Session session;
        TMainForm& form = session.Start();
        TStringList lines;
        for (int i = 1; i <= 10; ++i) lines.Add("line " + std::to_string(i));
        TMDIChild* child = form.CreateOutputWindow("OUT:result.new", lines);

        QCOMPARE(child->Caption(), std::string("OUT:result.new"));
        QCOMPARE(child->windowTitle(), QString("OUT:result.new"));
        QCOMPARE(child->BigText1->Count(), 11);
        QCOMPARE(child->BigText1->GetLine(9), std::string("line 10"));
        QCOMPARE(child->BigText1->GetLine(10), std::string());
        QCOMPARE(form.ActiveMDIChild(), child);

        // A result longer than its window opens at its first line.
        for (int i = 11; i <= 500; ++i) lines.Add("line " + std::to_string(i));
        TMDIChild* longer = form.CreateOutputWindow("OUT:longer.new", lines);
        QVERIFY(longer->BigText1->LineRange() > 0);
        QCOMPARE(longer->BigText1->TopLine(), 0);
    }

    void linuxShortcutsJoinTheClassicOnesWithoutClashing() {
        Session session;
        TMainForm& form = session.Start();
        // Qt delivers shortcuts only to the active window, so the keys sent below would be lost
        // before the window system has activated the form.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        std::map<QString, QString> owners;
        for (QAction* action : form.Menus->MainMenu1->findChildren<QAction*>()) {
            if (action->shortcut().isEmpty()) continue;
            const QString key = action->shortcut().toString();
            // emplace does not insert when the key is there already, so two actions with the same
            // shortcut fail here, with the shortcut as the message.
            QVERIFY2(owners.emplace(key, action->objectName()).second, qPrintable(key));
        }
        const std::map<QString, QString> expected{
            {"Ctrl+O", "miOpen"}, {"Ctrl+W", "miClose"},   {"Ctrl+S", "miSave"},    {"Ctrl+V", "miSaveAll"},
            {"Ctrl+Q", "FileExitItem"}, {"F9", "Run2"}, {"Ctrl+F9", "Runall1"}};
        // operator[] gives an empty name for a shortcut nobody has, so a lost shortcut shows as a
        // difference from the expected action.
        for (const auto& [key, name] : expected) QCOMPARE(owners[key], name);

        // No answer is set, so the request is cancelled and opens no window; only the fact that it
        // was made counts. Ctrl+W then closes the one window, and Ctrl+Q comes last since it
        // closes the form.
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(session.OpenFiles.Requests.size(), std::size_t{1});
        form.CreateOutputWindow("OUT:a.new", {});
        QTest::keyClick(&form, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(form.MDIChildCount(), 0);
        QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form.isVisible());
    }

    // An open help window must not keep the program alive. Exit has to emit Closed exactly once
    // and to quit the help once.
    void exitEndsTheProgramWithTheHelpWindowOpen() {
        Session session;
        TMainForm& form = session.Start();
        QSignalSpy closed(&form, &TMainForm::Closed);
        form.miContentsClick();
        form.FileExitItemClick();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(session.Help.Quits, 1);
    }

    void aboutBoxSaysWhichBuildItIs() {
        Session session;
        // Declared after the session, the box is destroyed first, while the form passed to it
        // still exists.
        TAboutBox about(&session.Start());
        // Comparing with the flag checks both builds: the text has to be there in the 16-bit one
        // and absent in the other.
        QCOMPARE(about.Version->text().contains("16-bit"), profile::kIs16Bit);
    }

    // A button has a short hint, its tool tip, and may have a longer one for the status line.
    // OpenBtn has only the short one, so moving onto it has to empty the line that sbGo filled.
    void hintsReachTheStatusLine() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n");
        TMainForm& form = session.Start({session.Path("a.pas")});
        QToolButton* run = form.Menus->Button("sbGo");
        QToolButton* open = form.Menus->Button("OpenBtn");
        QCOMPARE(run->toolTip(), QString("Normalize"));
        QCOMPARE(open->toolTip(), QString("Open"));

        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseMove(run);
        // The hint arrives through events after the mouse move. QTRY_COMPARE keeps the event loop
        // going and compares again until the text matches or its time runs out.
        QTRY_COMPARE(form.StatusLine->text(), QString("Normalize the source"));
        QTest::mouseMove(open);
        QTRY_COMPARE(form.StatusLine->text(), QString());

        QMenu* file = form.Menus->Menu("File1");
        QMenuBar* bar = form.Menus->MainMenu1;
        // The menu is opened by a click on its title, whose place in the bar comes from the
        // geometry of the menu's own action.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(file));
        QTest::mouseMove(file, file->actionGeometry(form.Menus->Action("miCloseall")).center());
        QTRY_COMPARE(form.StatusLine->text(), QString("Close all files"));
        // An open popup holds the mouse and keyboard, so it is closed before the session takes the
        // form down.
        file->close();
    }

    void helpKeyShowsTheContextOfTheMenuItemOrWindow() {
        Session session;
        TMainForm& form = session.Start();
        TMDIChild* child = form.CreateOutputWindow("OUT:a.new", Lines({"a", "b"}));

        QMenu* window = form.Menus->Menu("Window1");
        window->popup(form.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // F1 in an open menu asks about the highlighted item, so the item is made the active one
        // before the key is sent.
        window->setActiveAction(form.Menus->Action("WindowTileItem"));
        QTest::keyClick(window, Qt::Key_F1);
        window->close();
        QTest::keyClick(form.ClientArea, Qt::Key_F1);
        // The text view keeps F1: it pages down there.
        QTest::keyClick(child->BigText1, Qt::Key_F1);
        form.miContentsClick();
        // Four actions give three entries: 17 from the highlighted menu item, 1 from F1 in the
        // client area and 1 from the Contents command. F1 in the text view adds none.
        QCOMPARE(session.Help.Contexts, (std::vector<int>{17, 1, 1}));

        // Destroying the form, without the Exit command, has to quit the help as well.
        session.Form.reset();
        QCOMPARE(session.Help.Quits, 1);
    }

    // The same viewer is asked twice. The first call finds no help file and reports it; the
    // second, after the file is written, has to look again and succeed, so the message count stays
    // at one.
    void helpViewerShowsTopicsOrSaysTheFileIsMissing() {
        Session session;
        QTemporaryDir data;
        TQtHelpViewer viewer(session.Path("zandrel"), QFile::encodeName(data.path()).toStdString(), session.Errors);
        viewer.ShowContext(5);
        QCOMPARE(session.Errors.Shown, std::vector<std::string>{"Cannot find the help file ZANDREL.HLP."});

        WriteFile(data.filePath("ZANDREL.HLP"), "<section id=\"context-5\">Open</section>");
        viewer.ShowContext(5);
        QVERIFY(viewer.Window() != nullptr && viewer.Window()->isVisible());
        QCOMPARE(viewer.Window()->CurrentContext(), 5);
        // Quit does more than hide the window: the viewer has none afterwards.
        viewer.Quit();
        QVERIFY(viewer.Window() == nullptr);
        QCOMPARE(session.Errors.Shown.size(), std::size_t{1});
    }

    void newDocumentWindowsShowEightyColumnsByThirtyLinesAndCascade() {
        Session session;
        TMainForm& form = session.Start();
        // The form starts maximized, and the size set next is that of a normal window.
        form.showNormal();
        form.resize(1066, 666);
        std::vector<QMdiSubWindow*> windows;
        for (int i = 0; i < 8; ++i) {
            form.CreateOutputWindow("OUT:x", {});
            windows.push_back(form.ClientArea->currentSubWindow());
        }
        const QSize area = form.ClientArea->viewport()->size();
        // The step is measured from the first two windows instead of being fixed here, since it
        // may vary with the frame and font of the platform.
        const int step = windows[1]->y() - windows[0]->y();
        QVERIFY(step > 0);
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const TBigText& text = *qobject_cast<TMDIChild*>(windows[i]->widget())->BigText1;
            QVERIFY(text.VisibleColumns() >= 80 && text.VisibleRows() >= 30);
            QVERIFY(QRect(QPoint(0, 0), area).contains(windows[i]->geometry()));
            // Each one a step on from the one before, or back at the top left.
            const QPoint expected = i == 0 ? QPoint(0, 0) : windows[i - 1]->pos() + QPoint(step, step);
            // A window takes the next step only where its whole rectangle stays inside the area;
            // otherwise the cascade starts again at the top left.
            const bool fits = QRect(QPoint(0, 0), area).contains(QRect(expected, windows[i]->size()));
            QCOMPARE(windows[i]->pos(), fits ? expected : QPoint(0, 0));
        }
        // The loop would also accept eight windows that all fitted in one cascade. This makes sure
        // that at least one of them did go back to the corner.
        QVERIFY(std::any_of(windows.begin() + 1, windows.end(), [](QMdiSubWindow* w) { return w->pos() == QPoint(0, 0); }));

        // A frame too small for that gives each new window all of its client area.
        form.resize(420, 300);
        form.CreateOutputWindow("OUT:small", {});
        QCOMPARE(form.ClientArea->currentSubWindow()->geometry(), QRect(QPoint(0, 0), form.ClientArea->viewport()->size()));
    }

    // Both windows are minimized first. Choosing one from the menu restores that one alone, and
    // tiling then restores the other and lays the two out without overlap.
    void windowMenuAndTileBringMinimizedWindowsBack() {
        Session session;
        TMainForm& form = session.Start();
        TMDIChild* a = form.CreateOutputWindow("OUT:a", {});
        TMDIChild* b = form.CreateOutputWindow("OUT:b", {});
        form.WindowMinimizeItemClick();
        QMenu* menu = form.Menus->Menu("Window1");
        emit menu->aboutToShow();
        menu->actions().at(menu->actions().size() - 2)->trigger();  // "1 OUT:a"
        QVERIFY(!a->parentWidget()->isMinimized());
        QCOMPARE(form.ActiveMDIChild(), a);
        QVERIFY(b->parentWidget()->isMinimized());

        form.WindowTileItemClick();
        const QRect left = a->parentWidget()->geometry();
        const QRect right = b->parentWidget()->geometry();
        QVERIFY(!b->parentWidget()->isMinimized());
        QVERIFY(!left.intersects(right));
        // The window the commands work on stays the one chosen.
        QCOMPARE(form.ActiveMDIChild(), a);
    }

    void aWindowClosedWhileTheWindowMenuIsOpenIsNotChosenFromIt() {
        // A run that ends while the menu is open closes its input window.
        Session session;
        TMainForm& form = session.Start();
        form.CreateOutputWindow("OUT:a", {});
        TMDIChild* b = form.CreateOutputWindow("OUT:b", {});
        QMenu* menu = form.Menus->Menu("Window1");
        emit menu->aboutToShow();
        // The action is kept from the moment the menu was filled, and the menu is not filled again
        // after b closes, as happens when a window goes while the user has the menu open.
        QAction* itemOfB = menu->actions().back();
        b->parentWidget()->close();
        // A deletion asked for with deleteLater waits for the event loop. Sending those events now
        // makes sure the window is really gone before its entry is triggered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(form.MDIChildCount(), 1);

        // QMdiArea only warns when it is told to activate a window it does not hold. This turns
        // that warning into a failure, so the entry must not pass the closed window on.
        QTest::failOnWarning(QRegularExpression("not inside workspace"));
        itemOfB->trigger();
        QCOMPARE(form.MDIChildCount(), 1);
        QCOMPARE(form.ActiveMDIChild()->Caption(), std::string("OUT:a"));
    }

    void helpWindowOpensBesideTheMainWindowAndGoesBackAndForward() {
        const QRect screen(0, 0, 1920, 1080);
        const QSize help(520, 420);
        struct Case {
            QRect Owner;
            QRect Expected;
        };
        // The owner's right edge plus 520 must stay within 1920. In the first row 1100 + 520 =
        // 1620 fits. In the second 1800 + 520 does not, so the left side is used: 800 - 520 = 280.
        // Without room on either side the window goes to the screen's right edge, 1920 - 520 =
        // 1400, one pixel below the given menu line. In the last row that is 831, which leaves
        // 1080 - 831 = 249 of the height.
        for (const Case& row : {Case{{100, 100, 1000, 700}, {1100, 100, 520, 420}},    // room on the right
                                Case{{800, 200, 1000, 700}, {280, 200, 520, 420}},     // room on the left only
                                Case{{0, 0, 1920, 1080}, {1400, 31, 520, 420}},         // maximized: below the menus
                                Case{{0, 800, 1800, 280}, {1400, 831, 520, 249}}}) {    // shorter near the bottom
            QCOMPARE(HelpWindowPlace(help, row.Owner, row.Owner.top() + 30, screen), row.Expected);
        }

        THelpWindow window;
        window.SetTopics({{1, "one"}, {5, "five"}, {6, "six"}});
        window.ShowTopic(1);
        QVERIFY(!window.BackButton->isEnabled());
        window.ShowTopic(5);
        window.ShowTopic(6);
        // From the steps 1, 5, 6, going back twice reaches 1, the first, and forward returns to 5.
        // Showing 1 there replaces the 6 ahead, so the steps are now 1, 5, 1 and going back gives
        // 5.
        window.Back();
        window.Back();
        QCOMPARE(window.CurrentContext(), 1);
        window.Forward();
        QCOMPARE(window.CurrentContext(), 5);
        window.ShowTopic(1);  // a new step drops the way forward
        QVERIFY(!window.ForwardButton->isEnabled());
        window.Back();
        QCOMPARE(window.CurrentContext(), 5);

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // The program is started three times on one folder: without a saved placement, with the one
    // the first start left, and with a position moved off the screen.
    void placementIsMaximizedAtFirstAndKeptFromOneStartToTheNext() {
        Session session;
        TMainForm& first = session.Start();
        QVERIFY(first.isMaximized());
        first.showNormal();
        first.setGeometry(40, 50, 700, 500);
        first.close();
        // The form is destroyed before the file is read and before the next start; the reference
        // to it must not be used after this.
        session.Form.reset();
        const TIniFile ini(session.SettingsFile());
        QCOMPARE(ini.ReadInteger(PlacementSection, "ShowCmd", 0), 1);
        // The position is stored as left, top, right and bottom, not as a size: 40 + 700 = 740 and
        // 50 + 500 = 550.
        QCOMPARE(ini.ReadString(PlacementSection, "NormPos", ""), std::string("40,50,740,550"));

        TMainForm& second = session.Start();
        QVERIFY(!second.isMaximized());
        QCOMPARE(second.geometry(), QRect(40, 50, 700, 500));
        second.close();
        session.Form.reset();

        // A place on no screen there is now is not taken: the window stays in view.
        ini.WriteString(PlacementSection, "NormPos", "-9000,-9000,-8300,-8500");
        TMainForm& third = session.Start();
        QVERIFY(!third.isMaximized());
        QVERIFY(third.screen()->availableGeometry().intersects(third.geometry()));
    }
};

// QTEST_MAIN supplies main with the application object that widgets need. As the class is declared
// in this source file, its moc output has to be included here too.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
