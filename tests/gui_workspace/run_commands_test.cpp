// Run and Run all as a user meets them: what is shown while a run works,
// which files are written, backed up or left alone, which windows close and
// open, and what the warnings log gains.
#include <functional>

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include "platform/build_profile.h"
#include "platform/profile_file.h"
#include "settings/warnings_window.h"
#include "test_session.h"
#include "textview/big_text.h"
#include "workspace/document_caption.h"
#include "workspace/main_menus.h"
#include "workspace/warnings_log.h"

using namespace zandrel;
using namespace zandrel::testing;

namespace {

// Nine lines, spaced so that formatting changes them, "x:=1;" becoming "x := 1;". Source and
// result therefore differ, and comparing a file with this text tells whether it is still the
// original.
const QByteArray kUnit = "unit A;\r\ninterface\r\nPROCEDURE P;\r\nimplementation\r\nprocedure P;\r\nbegin\r\n"
                         "x:=1;\r\nend;\r\nend.\r\n";
// "else" without "if": one warning, on line 4.
const QByteArray kUnitWithWarning = "procedure P;\r\nbegin\r\nx := 1;\r\nelse\r\ny := 2;\r\nend;\r\n";

// The bytes expected in a file written from these lines. The tests use it for sources that end
// their lines with CR LF, such as kUnit.
QByteArray Text(const TStringList& lines) {
    return QByteArray::fromStdString(lines.Text());
}

// Runs action at the first moment the run lets events through; records
// whether it really ran while the run was in progress.
struct DuringRun {
    bool RanDuringRun = false;
    // A timer of 0 ms fires as soon as events are processed, and a run does that while it works.
    // The object has to be created just before the run is started: a pass of the event loop in
    // between would fire the timer too early and leave RanDuringRun false. It must also outlive
    // the run, since the timer's function holds a pointer to it.
    DuringRun(TMainForm& form, std::function<void()> action) {
        // With the form as context, the call is dropped if the form is destroyed before the timer
        // fires. The action is copied into the timer's function, so the temporary passed in need
        // not last.
        QTimer::singleShot(0, &form, [this, &form, action] {
            RanDuringRun = form.Running();
            action();
        });
    }
};

// Opens a file from its path, with the caption made by InputCaption. A new window becomes the
// active one, so sbGoClick right after this works on it.
TMDIChild* OpenInput(TMainForm& form, const std::string& path) {
    return form.CreateInputWindow(InputCaption(path), path);
}

void SetPreferences(TMainForm& form, bool replace, bool autoclose, bool autosave) {
    form.FormatOptions.Replace = replace;
    form.FormatOptions.Autoclose = autoclose;
    form.FormatOptions.Autosave = autosave;
}

// Two checks are needed: the pointer turns null once the window is deleted, but a closed window
// may wait for its deletion and then is only gone from the list of the form.
bool IsOpen(TMainForm& form, const QPointer<TMDIChild>& window) {
    const auto children = form.MDIChildren();
    return !window.isNull() && std::find(children.begin(), children.end(), window.data()) != children.end();
}

}  // namespace

// A test writes its sources into the session's folder, opens them, sets preferences and starts a
// run through sbGoClick, sbGoAllClick or a key. The call returns when the run is over, so files,
// windows, messages and the log can be compared at once. What happens in the middle of a run is
// reached with a DuringRun object made just before it. Unless a test changes them, Replace is off
// and Autoclose and Autosave are on: the result goes to a ".new" file and its window takes the
// place of the input's.
class RunCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Static, so that the folder lasts until the tests end; the configuration path set next
        // refers to it all that time.
        static QTemporaryDir configHome;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }

    void runShowsItsProgressAndGivesTheDefaultOutcome() {
        Session session;
        WriteFile(session.Dir.filePath("A.PAS"), kUnit);
        const std::string input = session.Path("A.PAS");
        TMainForm& form = session.Start({input});
        // F9 is a shortcut and reaches only an active window.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        std::vector<int> positions;
        // The recording has to begin before the run, which is over when the key click returns.
        RecordPositions(*form.ProgressBar1, positions);
        QString statusDuringRun;
        bool busyDuringRun = false;
        // The status text and the wait cursor exist only while the run works, so they are copied
        // into locals here and compared afterwards. A failed check inside the function would end
        // just that function.
        const DuringRun during(form, [&] {
            statusDuringRun = form.StatusLine->text();
            busyDuringRun = QGuiApplication::overrideCursor() != nullptr &&
                            QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });

        QTest::keyClick(&form, Qt::Key_F9);

        QVERIFY(during.RanDuringRun);
        QCOMPARE(statusDuringRun, QString::fromStdString("Processing " + input + " ..."));
        QVERIFY(busyDuringRun);
        // The wait cursor has to be taken back at the end; an override cursor left in place would
        // show in the whole program.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QCOMPARE(form.StatusLine->text(), QString::fromStdString("IN:" + input + " completed"));
        // Every line moves the bar (9 lines: i * 100 / 10); then the
        // platform's bar shows full, while the box bar ignores the positions
        // beyond its 97; both go back to 0.
        const std::vector<int> expected = profile::kIs16Bit ? std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 0}
                                                            : std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 97, 0};
        QCOMPARE(positions, expected);
        QCOMPARE(CreationOrderCaptions(form), std::vector<std::string>{"OUT:" + session.Path("A.new")});
        QCOMPARE(ReadFile(session.Dir.filePath("A.new")), Text(*form.OutputLines));
        QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), kUnit);
        TMDIChild* output = form.ActiveMDIChild();
        // The output window shows one empty line after the result, hence one more than the lines
        // themselves.
        QCOMPARE(output->BigText1->Count(), form.OutputLines->Count() + 1);
        QVERIFY(session.Errors.Shown.empty());
    }

    // Goes through all eight combinations of the three preferences. A backup is made only where
    // Replace and Autosave are both on, because only then is the source written over. The input
    // window stays only with Replace and Autoclose both off: Replace closes it in any case.
    void outcomeFollowsThePreferences() {
        struct Row {
            bool Replace, Autoclose, Autosave;
            bool BackedUp, InputWindowOpen;
            const char* Written;  // nullptr: none
            const char* OutputName;
        };
        // The source keeps its name whatever the preferences: in Replace
        // mode only a result written takes its place, after the backup.
        const Row rows[] = {
            {false, false, false, false, true, nullptr, "A.new"},
            {false, true, false, false, false, nullptr, "A.new"},
            {false, false, true, false, true, "A.new", "A.new"},
            {false, true, true, false, false, "A.new", "A.new"},
            {true, false, false, false, false, nullptr, "A.PAS"},
            {true, true, false, false, false, nullptr, "A.PAS"},
            {true, false, true, true, false, "A.PAS", "A.PAS"},
            {true, true, true, true, false, "A.PAS", "A.PAS"},
        };
        for (const Row& row : rows) {
            const QByteArray label = QByteArray("Replace ") + (row.Replace ? "on" : "off") + ", Autoclose " +
                                     (row.Autoclose ? "on" : "off") + ", Autosave " + (row.Autosave ? "on" : "off");
            Session session;
            WriteFile(session.Dir.filePath("A.PAS"), kUnit);
            TMainForm& form = session.Start({session.Path("A.PAS")});
            SetPreferences(form, row.Replace, row.Autoclose, row.Autosave);
            // A run may delete the window, so a plain pointer could not be looked at afterwards.
            // The QPointer turns null instead.
            const QPointer<TMDIChild> input = form.ActiveMDIChild();
            form.sbGoClick();

            QVERIFY2(session.Errors.Shown.empty(), label);
            QVERIFY2(IsOpen(form, input) == row.InputWindowOpen, label);
            // A file that does not exist reads as empty, so one comparison covers both a correct
            // backup and the absence of one.
            QVERIFY2(ReadFile(session.Dir.filePath("A.~PA")) == (row.BackedUp ? kUnit : QByteArray()), label);
            // The folder is listed to catch files nobody expected, not only to find the expected
            // ones. The pattern keeps out the session's other files, such as the word list.
            const QStringList files = QDir(session.Dir.path()).entryList({"A.*"}, QDir::Files, QDir::Name);
            QStringList expectedFiles{"A.PAS"};
            // In Replace mode the file written is the source itself, which is in the list already
            // and must not be counted twice.
            if (row.Written != nullptr && QByteArray(row.Written) != "A.PAS") expectedFiles << row.Written;
            if (row.BackedUp) expectedFiles << "A.~PA";
            // The folder listing comes sorted by name, so the expected names are put in order too
            // before the lists are compared.
            expectedFiles.sort();
            QVERIFY2(files == expectedFiles, label + ": " + files.join(' ').toUtf8());
            if (row.Written != nullptr) {
                QVERIFY2(ReadFile(session.Dir.filePath(row.Written)) == Text(*form.OutputLines), label);
            } else {
                QVERIFY2(ReadFile(session.Dir.filePath("A.PAS")) == kUnit, label);
            }
            QVERIFY2(form.ActiveMDIChild()->Caption() == "OUT:" + session.Path(row.OutputName), label);
        }
    }

    // Only the last extension counts. A result replaces it with "new"; a backup replaces it with
    // "~" and its first two characters, so "PAS" gives "~PA" and "p" gives "~p". Thus x.tar.gz
    // becomes x.tar.new or x.tar.~gz. Without an extension, or after a bare final dot, the backup
    // ends in ".~". A dot in a folder name, as in lib.d/unit, is not the start of an extension.
    void resultsAndBackupsAreNamedByTheExtension() {
        struct Case {
            const char* Input;
            const char* Result;  // Replace off
            const char* Backup;  // Replace on
        };
        const Case cases[] = {
            {"UNIT1.PAS", "UNIT1.new", "UNIT1.~PA"}, {"project.dpr", "project.new", "project.~dp"},
            {"a.p", "a.new", "a.~p"},                {"README", "README.new", "README.~"},
            {"name.", "name.new", "name.~"},         {"x.tar.gz", "x.tar.new", "x.tar.~gz"},
            {"lib.d/unit", "lib.d/unit.new", "lib.d/unit.~"},
        };
        for (const bool replace : {false, true}) {
            // One session serves all names of a mode. The second mode gets a new folder, so no
            // result of the first can pass for one of its own.
            Session session;
            QDir(session.Dir.path()).mkdir("lib.d");
            TMainForm& form = session.Start();
            form.FormatOptions.Replace = replace;
            for (const Case& c : cases) {
                WriteFile(session.Dir.filePath(c.Input), kUnit);
                OpenInput(form, session.Path(c.Input));
                form.sbGoClick();
                if (replace) {
                    QVERIFY2(ReadFile(session.Dir.filePath(c.Backup)) == kUnit, c.Backup);
                    QVERIFY2(ReadFile(session.Dir.filePath(c.Input)) == Text(*form.OutputLines), c.Input);
                    QCOMPARE(form.ActiveMDIChild()->Caption(), "OUT:" + session.Path(c.Input));
                } else {
                    QVERIFY2(ReadFile(session.Dir.filePath(c.Result)) == Text(*form.OutputLines), c.Result);
                    QVERIFY2(ReadFile(session.Dir.filePath(c.Input)) == kUnit, c.Input);
                    QCOMPARE(form.ActiveMDIChild()->Caption(), "OUT:" + session.Path(c.Result));
                }
            }
            QVERIFY(session.Errors.Shown.empty());
        }
    }

    // With Replace off the result of unit1.new is again unit1.new, so writing it would destroy the
    // source. The backup is therefore made here as it is in Replace mode, under the name
    // unit1.~ne.
    void inputAlreadyNamedNewIsBackedUpBeforeItsResultReplacesIt() {
        Session session;
        WriteFile(session.Dir.filePath("unit1.new"), kUnit);
        TMainForm& form = session.Start({session.Path("unit1.new")});
        form.sbGoClick();

        QCOMPARE(form.ActiveMDIChild()->Caption(), "OUT:" + session.Path("unit1.new"));
        QCOMPARE(ReadFile(session.Dir.filePath("unit1.~ne")), kUnit);
        QCOMPARE(ReadFile(session.Dir.filePath("unit1.new")), Text(*form.OutputLines));
        QVERIFY(session.Errors.Shown.empty());

        // Where no backup can be made, neither the run nor a Save writes
        // over the source.
        WriteFile(session.Dir.filePath("unit2.new"), kUnit);
        // A folder under the backup's name keeps the source from being moved there, even for the
        // superuser.
        QDir(session.Dir.path()).mkdir("unit2.~ne");
        OpenInput(form, session.Path("unit2.new"));
        form.sbGoClick();
        form.Menus->Action("miSave")->trigger();
        const std::string refusal = "Cannot make a backup of " + session.Path("unit2.new") + ".";
        // The same message twice: once from the run and once from the Save that follows. The
        // result stays in its window under the name it could not be written to.
        QCOMPARE(session.Errors.Shown, (std::vector<std::string>{refusal, refusal}));
        QCOMPARE(ReadFile(session.Dir.filePath("unit2.new")), kUnit);
        QCOMPARE(form.ActiveMDIChild()->Caption(), "OUT:" + session.Path("unit2.new"));
    }

    // A backup left by an earlier run gives way to the new one, and the result, though written as
    // a new content of A.PAS, has the access rights that the source had.
    void replaceModeReplacesAnOlderBackupAndKeepsThePermissions() {
        Session session;
        WriteFile(session.Dir.filePath("A.PAS"), kUnit);
        WriteFile(session.Dir.filePath("A.~PA"), "older backup\r\n");
        QFile::setPermissions(session.Dir.filePath("A.PAS"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        TMainForm& form = session.Start({session.Path("A.PAS")});
        form.FormatOptions.Replace = true;
        form.sbGoClick();

        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kUnit);
        QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), Text(*form.OutputLines));
        // Qt reports the rights of the current user next to those of the owner. The two are the
        // same person here, so the User flags appear although only the Owner flags were set.
        QCOMPARE(QFile::permissions(session.Dir.filePath("A.PAS")),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        QCOMPARE(CreationOrderCaptions(form), std::vector<std::string>{"OUT:" + session.Path("A.PAS")});
    }

    void runAllProcessesTheInputsInWindowOrderAndNotItsOwnResults() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnit);
        WriteFile(session.Dir.filePath("b.pas"), "unit B;\r\nend.\r\n");
        TMainForm& form = session.Start({session.Path("a.pas"), session.Path("b.pas")});
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // With all three off nothing is written and the inputs stay open, so the windows alone
        // show what was processed and in which order.
        SetPreferences(form, false, false, false);
        TMDIChild* b = form.ActiveMDIChild();
        const QPointer<TMDIChild> old = form.CreateOutputWindow("OUT:old.new", Lines({"old"}));
        // Run all follows the order of activation and not of creation: b is processed first, the
        // old output is passed over, and a comes last. That is why b.new is created before a.new
        // and why the status line ends with a.pas.
        Activate(form, b);  // window order: b, old, a
        bool closeRefused = false;
        const DuringRun during(form, [&] {
            form.miCloseallClick();
            // Three windows are open when the run starts: a, b and the old output. Close all has
            // to leave all of them while the run works through its list.
            closeRefused = form.MDIChildCount() == 3;
        });

        QTest::keyClick(&form, Qt::Key_F9, Qt::ControlModifier);

        QVERIFY(during.RanDuringRun);
        QVERIFY(closeRefused);
        QCOMPARE(CreationOrderCaptions(form),
                 (std::vector<std::string>{"IN:" + session.Path("a.pas"), "IN:" + session.Path("b.pas"), "OUT:old.new",
                                           "OUT:" + session.Path("b.new"), "OUT:" + session.Path("a.new")}));
        QCOMPARE(old->BigText1->GetLine(0), std::string("old"));
        // The line "old" and the empty last line: the earlier output was neither processed nor
        // given new text.
        QCOMPARE(old->BigText1->Count(), 2);
        QCOMPARE(form.StatusLine->text(), QString::fromStdString("IN:" + session.Path("a.pas") + " completed"));
        // Once the run is over, the same command closes everything, so the refusal lasted no
        // longer than the run.
        form.miCloseallClick();
        QCOMPARE(form.MDIChildCount(), 0);
    }

    // Without Autosave the warnings of a run are kept in RunWarnings, but they are not logged and
    // the warnings window stays closed. With it each run adds a block at the end of the log: the
    // separator, the source with its result, an empty line and the warnings.
    void warningsOfAutosavedRunsAreLoggedOldestFirst() {
        Session session;
        WriteFile(session.Dir.filePath("w.pas"), kUnitWithWarning);
        WriteFile(session.Dir.filePath("v.pas"), kUnitWithWarning);
        TMainForm& form = session.Start();
        QAction* warnings = form.Menus->Action("miWarnings");

        form.FormatOptions.Autosave = false;
        OpenInput(form, session.Path("w.pas"));
        form.sbGoClick();
        QCOMPARE(form.RunWarnings->Count(), 1);
        QCOMPARE(form.WarningsLog->Count(), 0);
        QVERIFY(!warnings->isEnabled());
        QVERIFY(!form.formWarnings->isVisible());

        form.FormatOptions.Autosave = true;
        for (const char* name : {"w.pas", "v.pas"}) {
            OpenInput(form, session.Path(name));
            form.sbGoClick();
        }
        const std::string block = std::string(WarningsBlockSeparator);
        const std::string warning = "Unexpected reserved word ELSE. Line 4";
        // The earlier run of w.pas without Autosave left no block, so w.pas appears once, from its
        // second run, followed by v.pas.
        QCOMPARE(form.WarningsLog->Items(),
                 (std::vector<std::string>{block, session.Path("w.pas") + ", normalized to " + session.Path("w.new"), "",
                                           warning, block,
                                           session.Path("v.pas") + ", normalized to " + session.Path("v.new"), "",
                                           warning}));
        QCOMPARE(std::string(WarningsBlockSeparator), std::string(43, '-'));
        QVERIFY(form.formWarnings->isVisible());
        QVERIFY(warnings->isEnabled());
        form.miCloseallClick();
        // The log does not depend on document windows, so its command stays enabled after all of
        // them are closed.
        QVERIFY(warnings->isEnabled());
    }

    // The result is written to its file in both cases. Its window needs a free place, though: with
    // Autoclose the input window gives up its own, without it the input stays and the result is
    // not shown. Neither case gives a message.
    void runAtTheWindowLimitShowsTheResultOnlyWhenTheInputCloses() {
        for (const bool autoclose : {false, true}) {
            Session session;
            WriteFile(session.Dir.filePath("a.pas"), kUnit);
            TMainForm& form = session.Start();
            // One place is left for the input window, which then brings the count to the limit.
            for (int i = 0; i < MaxDocumentWindows - 1; ++i) form.CreateOutputWindow("OUT:x", {});
            OpenInput(form, session.Path("a.pas"));
            form.FormatOptions.Autoclose = autoclose;
            form.sbGoClick();

            QCOMPARE(ReadFile(session.Dir.filePath("a.new")), Text(*form.OutputLines));
            QCOMPARE(form.MDIChildCount(), MaxDocumentWindows);
            const std::string expected = autoclose ? "OUT:" + session.Path("a.new") : "IN:" + session.Path("a.pas");
            QCOMPARE(form.MDIChildren()[0]->Caption(), expected);
            QVERIFY(session.Errors.Shown.empty());
        }
    }

    // Both ways of closing a window have to fail while it is being processed: the Close command
    // and the close box of the window itself. After the run it must close as before.
    void windowBeingProcessedStaysWhenClosed() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnit);
        TMainForm& form = session.Start({session.Path("a.pas")});
        form.FormatOptions.Autoclose = false;
        const QPointer<TMDIChild> input = form.ActiveMDIChild();
        bool stayed = false;
        const DuringRun during(form, [&] {
            form.Menus->Action("miClose")->trigger();
            input->parentWidget()->close();  // its own close box
            stayed = IsOpen(form, input);
        });
        form.sbGoClick();

        QVERIFY(during.RanDuringRun);
        QVERIFY(stayed);
        // A window left at IgnoreClose after the run could not be closed by the user.
        QVERIFY(input->CloseAction == TCloseAction::FreeOnClose);
        // The result window became the active one at the end of the run, and Close works on the
        // active window.
        Activate(form, input);
        form.miCloseClick();
        QVERIFY(!IsOpen(form, input));
    }

    // Run and Run all inside a run start nothing. The change to Replace mode is taken and stored
    // at once, but the run in progress keeps the preferences it began with, which the second run
    // below no longer has.
    void commandsDuringARunDoNotDisturbIt() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnit);
        WriteFile(session.Dir.filePath("b.pas"), kUnit);
        TMainForm& form = session.Start({session.Path("b.pas"), session.Path("a.pas")});
        form.FormatOptions.Autoclose = false;
        const DuringRun during(form, [&] {
            form.sbGoClick();
            form.sbGoAllClick();
            // Replace mode from the next run on.
            form.Menus->Button("sbReplace")->click();
        });
        form.sbGoClick();

        QVERIFY(during.RanDuringRun);
        QVERIFY(form.FormatOptions.Replace);
        // Run as it started: the input window stays, the result goes to ".new".
        QCOMPARE(CreationOrderCaptions(form),
                 (std::vector<std::string>{"IN:" + session.Path("b.pas"), "IN:" + session.Path("a.pas"),
                                           "OUT:" + session.Path("a.new")}));
        QCOMPARE(ReadFile(session.Dir.filePath("a.pas")), kUnit);
        QVERIFY(!QFile::exists(session.Dir.filePath("a.~pa")));
        QCOMPARE(TIniFile(session.SettingsFile()).ReadString("Preferences", "Replace", ""), std::string("1"));

        // The result is first in the order of activation, then a.pas, then b.pas, which was opened
        // first and not activated since.
        Activate(form, form.MDIChildren()[2]);
        form.sbGoClick();
        QCOMPARE(ReadFile(session.Dir.filePath("b.~pa")), kUnit);
        QCOMPARE(form.ActiveMDIChild()->Caption(), "OUT:" + session.Path("b.pas"));
    }

    // Exit during a run is put off: the form is still visible right after the command and closes
    // once the result has been written, without a second command.
    void exitDuringARunEndsTheProgramWhenTheRunIsOver() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnit);
        TMainForm& form = session.Start({session.Path("a.pas")});
        bool stillOpen = false;
        const DuringRun during(form, [&] {
            form.Menus->Action("FileExitItem")->trigger();
            stillOpen = form.isVisible();
        });
        form.sbGoClick();

        QVERIFY(during.RanDuringRun);
        QVERIFY(stillOpen);
        QVERIFY(!form.isVisible());
        QCOMPARE(ReadFile(session.Dir.filePath("a.new")), Text(*form.OutputLines));
    }

    // With Autosave off the run leaves an unsaved result, so the exit put off until its end has to
    // ask about it. The answer Cancel must also drop the waiting exit; otherwise the next run
    // would end the program.
    void exitDuringARunThatTheUserCancelsIsForgotten() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnit);
        WriteFile(session.Dir.filePath("b.pas"), kUnit);
        TMainForm& form = session.Start({session.Path("b.pas"), session.Path("a.pas")});
        SetPreferences(form, false, false, false);
        session.Questions.Answers = {TAnswer::Cancel};
        const DuringRun during(form, [&] { form.Menus->Action("FileExitItem")->trigger(); });
        form.sbGoClick();
        QVERIFY(during.RanDuringRun);
        QCOMPARE(session.Questions.Asked.size(), std::size_t{1});
        QVERIFY(form.isVisible());

        // A later run ends as runs do, with the program still there.
        form.miSaveAllClick();
        for (TMDIChild* window : form.MDIChildren()) {
            if (window->Caption() == InputCaption(session.Path("b.pas"))) Activate(form, window);
        }
        form.sbGoClick();
        QVERIFY(form.isVisible());
        // The second run leaves an unsaved result too, but no exit is waiting, so nothing more is
        // asked.
        QCOMPARE(session.Questions.Asked.size(), std::size_t{1});
    }

    // Run all takes a.pas first, as it was opened last. Its backup cannot be made, so the file is
    // left alone and its result is only shown, while b.pas is still processed. A result file that
    // cannot be created stops Run all instead.
    void backupThatCannotBeMadeKeepsTheFileAndStillShowsTheResult() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnit);
        WriteFile(session.Dir.filePath("b.pas"), kUnit);
        // A folder under the backup name: the input cannot be moved there.
        QDir(session.Dir.path()).mkdir("a.~pa");
        TMainForm& form = session.Start({session.Path("b.pas"), session.Path("a.pas")});
        form.FormatOptions.Replace = true;
        form.sbGoAllClick();

        const std::string refusal = "Cannot make a backup of " + session.Path("a.pas") + ".";
        QCOMPARE(session.Errors.Shown, std::vector<std::string>{refusal});
        QCOMPARE(ReadFile(session.Dir.filePath("a.pas")), kUnit);
        // Both windows of the file not written stay, and the run goes on.
        QCOMPARE(CreationOrderCaptions(form),
                 (std::vector<std::string>{"IN:" + session.Path("a.pas"), "OUT:" + session.Path("a.pas"),
                                           "OUT:" + session.Path("b.pas")}));
        QCOMPARE(ReadFile(session.Dir.filePath("b.~pa")), kUnit);
        QCOMPARE(form.WarningsLog->Count(), 0);

        // The result can be saved elsewhere, never over the unsaved file.
        TMDIChild* result = form.MDIChildren()[1];
        Activate(form, result);
        // In Replace mode Save aims at a.pas and needs the same backup, so it is refused with a
        // second message.
        form.Menus->Action("miSave")->trigger();
        QCOMPARE(session.Errors.Shown.size(), std::size_t{2});
        QCOMPARE(ReadFile(session.Dir.filePath("a.pas")), kUnit);
        // The name Save uses follows the preference of the moment: with Replace off the same
        // window is written to a.new, which needs no backup here.
        form.FormatOptions.Replace = false;
        form.Menus->Action("miSave")->trigger();
        // OutputLines holds the last result, that of b.pas. It can be compared with a.new because
        // both sources have the same text.
        QCOMPARE(ReadFile(session.Dir.filePath("a.new")), Text(*form.OutputLines));
    }

    void incompleteInputIsNotNormalized() {
        Session session;
        WriteFile(session.Dir.filePath("b.pas"), kUnit);
        const std::string missing = session.Path("missing.pas");
        TMainForm& form = session.Start({missing});
        const QPointer<TMDIChild> incomplete = form.ActiveMDIChild();
        // Drops the message from opening the missing file, so that only those of the runs are
        // compared.
        session.Errors.Shown.clear();
        form.sbGoClick();
        const std::string refusal = missing + " was not read completely; it is not normalized.";
        QCOMPARE(session.Errors.Shown, std::vector<std::string>{refusal});
        QCOMPARE(form.MDIChildCount(), 1);
        QVERIFY(!QFile::exists(session.Dir.filePath("missing.new")));

        // Run all reports it and goes on with the next window.
        OpenInput(form, session.Path("b.pas"));
        // Puts the incomplete window first in the order, so that Run all meets it before b.pas and
        // has to go on past it.
        Activate(form, incomplete);
        form.sbGoAllClick();
        QCOMPARE(session.Errors.Shown, (std::vector<std::string>{refusal, refusal}));
        // The incomplete input keeps its window, while that of b.pas has been replaced by its
        // result.
        QCOMPARE(CreationOrderCaptions(form),
                 (std::vector<std::string>{"IN:" + missing, "OUT:" + session.Path("b.new")}));
        form.miCloseallClick();
        QCOMPARE(form.MDIChildCount(), 0);
    }

    // Where the result of a.pas cannot be created, Run all ends there: b.pas, next in the order,
    // is not processed. The preferences would have closed the input, but it stays, as nothing was
    // written.
    void failedWriteKeepsBothWindowsStopsRunAllAndLeavesEveryWindowClosable() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnitWithWarning);
        WriteFile(session.Dir.filePath("b.pas"), kUnit);
        QDir(session.Dir.path()).mkdir("a.new");  // the result cannot take its place
        TMainForm& form = session.Start({session.Path("b.pas"), session.Path("a.pas")});
        form.sbGoAllClick();

        QCOMPARE(session.Errors.Shown, std::vector<std::string>{"Cannot create file " + session.Path("a.new") + "."});
        // Autoclose is on, yet the input stays, and the result for Save As.
        QCOMPARE(CreationOrderCaptions(form),
                 (std::vector<std::string>{"IN:" + session.Path("b.pas"), "IN:" + session.Path("a.pas"),
                                           "OUT:" + session.Path("a.new")}));
        QVERIFY(!QFile::exists(session.Dir.filePath("b.new")));
        // The source of a.pas does have a warning, but a run whose result could not be written
        // adds nothing to the log.
        QCOMPARE(form.WarningsLog->Count(), 0);
        QVERIFY(!form.Running());
        form.miCloseallClick();
        QCOMPARE(form.MDIChildCount(), 0);
    }

    void resultThatDiffersFromTheSourceIsShownButNeverSavedUnderItsName() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), kUnit);
        TMainForm& form = session.Start({session.Path("a.pas")});
        // Something foreign in the result, as a faulty formatting would leave.
        const DuringRun during(form, [&] { form.OutputLines->Add("bogus"); });
        form.sbGoClick();

        QVERIFY(during.RanDuringRun);
        const std::string warning = "Result differs from the source. Line 1";
        QCOMPARE(form.RunWarnings->Items().back(), warning);
        // Autosave is on, yet the result is not written once the comparison with the source has
        // failed. The warning still goes to the log, unlike after a failed write.
        QVERIFY(!QFile::exists(session.Dir.filePath("a.new")));
        QCOMPARE(form.WarningsLog->Items(),
                 (std::vector<std::string>{std::string(WarningsBlockSeparator),
                                           session.Path("a.pas") + ", normalized to " + session.Path("a.new"), "",
                                           warning}));
        QVERIFY(form.formWarnings->isVisible());
        TMDIChild* result = form.ActiveMDIChild();
        QCOMPARE(result->Caption(), "OUT:" + session.Path("a.new"));
        QCOMPARE(result->BigText1->GetLine(0), std::string("bogus"));

        const std::string refusal = session.Path("a.new") + ": the result differs from the source; it was not saved.";
        form.Menus->Action("miSave")->trigger();
        form.Menus->Action("miSaveAll")->trigger();
        // Save and Save all each refuse with the same message, so neither writes a differing
        // result under the name derived from its source.
        QCOMPARE(session.Errors.Shown, (std::vector<std::string>{refusal, refusal}));
        QVERIFY(!QFile::exists(session.Dir.filePath("a.new")));

        // Save As remains possible, since there the user gives the name. The first seven bytes are
        // "bogus" with its CR LF.
        session.SaveFile.Answer = session.Path("chosen.pas");
        form.Menus->Action("miSaveAs")->trigger();
        QCOMPARE(ReadFile(session.Dir.filePath("chosen.pas")).left(7), QByteArray("bogus\r\n"));
    }

    // The lines between {(*} and {*)} keep their spacing, so "x  :=  1;" still has its double
    // spaces, while "y:=2;" after the region is indented and spaced. The marker lines themselves
    // stay as they are too.
    void runLeavesARegionMarkedOffAsWritten() {
        Session session;
        WriteFile(session.Dir.filePath("A.PAS"), "begin\r\n{(*}\r\nx  :=  1;\r\n{*)}\r\ny:=2;\r\nend;\r\n");
        TMainForm& form = session.Start({session.Path("A.PAS")});
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F9);
        QCOMPARE(ReadFile(session.Dir.filePath("A.new")),
                 QByteArray("begin\r\n{(*}\r\nx  :=  1;\r\n{*)}\r\n  y := 2;\r\nend;\r\n"));
        QVERIFY(session.Errors.Shown.empty());
    }

    void runGivesTheFileThatTheCommandLineFormatterWrites() {
        // A small unit of our own and a real one from the Free Pascal sources
        // when they are installed.
        std::vector<QString> sources{QStringLiteral(ZANDREL_EXAMPLES "/Shapes.pas")};
        const QString real = QStringLiteral("/usr/share/fpcsrc/3.2.2/rtl/objpas/types.pp");
        if (QFile::exists(real)) sources.push_back(real);
        // The two front ends have other default layouts: the settings name
        // it. In the modern layout zandrel-fmt spells identifiers as they are
        // declared, the desktop program by its dictionary: they are compared
        // with identifiers as written there.
        for (const QString& source : sources) for (const char* layout : {"0", "1"}) {
            Session session;
            const QByteArray identifiers = layout[0] == '1' ? "CorrectIdentifiers=0\r\n" : "";
            // Both programs read this one file, so step, word case, hyphenation and layout are the
            // same for both and do not depend on their defaults.
            WriteFile(session.Dir.filePath("zandrel.INI"),
                      QByteArray("[Converting]\r\nStep=3\r\nWordsCorrecting=2\r\nHyphenation=1\r\nLayout=") + layout +
                          "\r\n" + identifiers);
            const QString name = QFileInfo(source).fileName();
            // Both programs write the result next to the source under the same name, so each gets
            // a copy in a folder of its own.
            QDir(session.Dir.path()).mkdir("desk");
            QDir(session.Dir.path()).mkdir("cli");
            QVERIFY(QFile::copy(source, session.Dir.filePath("desk/" + name)));
            QVERIFY(QFile::copy(source, session.Dir.filePath("cli/" + name)));
            QProcess cli;
            cli.start(QStringLiteral(ZANDREL_FMT),
                      {"--single-pass", "-q", "--settings", session.Dir.filePath("zandrel.INI"),
                       "--dictionary", session.Dir.filePath("words.lst"), session.Dir.filePath("cli/" + name)});
            // Waits up to 30 seconds for the formatter, as the larger source may take a while; the
            // exit code is checked only after it has finished.
            QVERIFY(cli.waitForFinished(30000));
            QCOMPARE(cli.exitCode(), 0);

            TMainForm& form = session.Start({session.Path("desk/" + name)});
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(&form, Qt::Key_F9);

            QVERIFY(session.Errors.Shown.empty());
            const QString result = QFileInfo(name).completeBaseName() + ".new";
            const QByteArray written = ReadFile(session.Dir.filePath("desk/" + result));
            // Two files that do not exist would both read as empty and compare as equal, so the
            // result is first shown to have content.
            QVERIFY(!written.isEmpty());
            QVERIFY2(written == ReadFile(session.Dir.filePath("cli/" + result)), qPrintable(name + " Layout=" + layout));
        }
    }

    // Two ways of ending without a written result in Replace mode: Autosave is off, or the result
    // fails the comparison with its source. In both the source must not be moved to its backup
    // name, because nothing would take its place.
    void replaceModeLeavesTheSourceUnderItsNameWhereNoResultTakesItsPlace() {
        for (const bool resultDiffers : {false, true}) {
            Session session;
            WriteFile(session.Dir.filePath("A.PAS"), kUnit);
            TMainForm& form = session.Start({session.Path("A.PAS")});
            form.FormatOptions.Replace = true;
            // Autosave off writes nothing; a result that fails its check is never written.
            form.FormatOptions.Autosave = resultDiffers;
            // Whether this really ran needs no check of its own: without the added line the second
            // case would write its result and make a backup, and the checks below would fail.
            const DuringRun during(form, [&] {
                if (resultDiffers) form.OutputLines->Add("bogus");
            });
            form.sbGoClick();

            QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), kUnit);
            QVERIFY(!QFile::exists(session.Dir.filePath("A.~PA")));
            QCOMPARE(form.ActiveMDIChild()->Caption(), "OUT:" + session.Path("A.PAS"));
        }
    }

    // The second run formats text that is formatted already and gets the same bytes. Writing them
    // would first move that text to A.~PA, over the original source, so a result equal to its file
    // is not written at all.
    void aSecondReplaceRunOverAnUnchangedResultTouchesNeitherFileNorBackup() {
        Session session;
        WriteFile(session.Dir.filePath("A.PAS"), kUnit);
        TMainForm& form = session.Start({session.Path("A.PAS")});
        form.FormatOptions.Replace = true;
        form.sbGoClick();
        const QByteArray result = ReadFile(session.Dir.filePath("A.PAS"));
        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kUnit);
        // An hour back, so that a rewrite would show in the time stamp.
        {
            // The block closes the file before its time stamp is read back and the next run opens
            // it.
            QFile file(session.Dir.filePath("A.PAS"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        // The stamp is read back from the file instead of keeping the value that was set, since a
        // file system may store it less finely.
        const QDateTime stamp = QFileInfo(session.Dir.filePath("A.PAS")).lastModified();

        OpenInput(form, session.Path("A.PAS"));
        form.sbGoClick();
        QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), result);
        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kUnit);  // the only copy of the original
        QCOMPARE(QFileInfo(session.Dir.filePath("A.PAS")).lastModified(), stamp);
        QVERIFY(session.Errors.Shown.empty());
    }

    // The result name of bar.pas is bar.new, and that file is open as a source in another window.
    // Writing it would destroy a source still to be formatted, so the run reports the clash and
    // leaves bar.new as it is.
    void aResultWhoseNameIsAnOpenSourceIsRefused() {
        Session session;
        WriteFile(session.Dir.filePath("bar.new"), kUnit);
        WriteFile(session.Dir.filePath("bar.pas"), kUnit);
        TMainForm& form = session.Start({session.Path("bar.new"), session.Path("bar.pas")});
        form.sbGoClick();  // bar.pas, the active window

        QCOMPARE(session.Errors.Shown,
                 std::vector<std::string>{session.Path("bar.pas") + ": its result name " + session.Path("bar.new") +
                                          " is itself one of the sources; not written."});
        QCOMPARE(ReadFile(session.Dir.filePath("bar.new")), kUnit);
    }

    void anOpenSourceKeepsItsNameOnlyWhileAWindowShowsIt() {
        Session session;
        WriteFile(session.Dir.filePath("bar.new"), kUnit);
        WriteFile(session.Dir.filePath("bar.pas"), kUnit);
        // bar.new is opened twice, so that closing one window must not yet release its name.
        // bar.pas comes last and is active.
        TMainForm& form = session.Start({session.Path("bar.new"), session.Path("bar.new"), session.Path("bar.pas")});
        TMDIChild* barPas = form.ActiveMDIChild();
        // Closes one input window on bar.new and returns at once, so the loop does not go on over
        // a list in which a window has just closed. False means that none was found or that it
        // refused.
        const auto closeOneBarNew = [&form, &session] {
            for (TMDIChild* window : form.MDIChildren()) {
                if (window->Caption() == "IN:" + session.Path("bar.new")) return window->parentWidget()->close();
            }
            return false;
        };
        const std::string refusal = session.Path("bar.pas") + ": its result name " + session.Path("bar.new") +
                                    " is itself one of the sources; not written.";

        // One of the two windows on bar.new still shows it.
        QVERIFY(closeOneBarNew());
        Activate(form, barPas);
        form.sbGoClick();
        QCOMPARE(session.Errors.Shown, std::vector<std::string>{refusal});
        QCOMPARE(ReadFile(session.Dir.filePath("bar.new")), kUnit);

        // With the last one closed, bar.new is free for bar.pas's result.
        QVERIFY(closeOneBarNew());
        Activate(form, barPas);
        form.sbGoClick();
        QCOMPARE(session.Errors.Shown.size(), std::size_t{1});
        // Two windows with one caption: the first run showed its result although it was refused,
        // and the second run added the one that was written.
        QCOMPARE(CreationOrderCaptions(form), std::vector<std::string>(2, "OUT:" + session.Path("bar.new")));
        // The active window is the one of the second run, the only one whose result reached the
        // file.
        QVERIFY(form.ActiveMDIChild()->ResultSaved());
        QVERIFY(QFile::exists(session.Dir.filePath("bar.new")));
        QVERIFY(ReadFile(session.Dir.filePath("bar.new")) != kUnit);
    }

    // proj.dpr and proj.dpk share the backup name proj.~dp, as only two characters of the
    // extension are kept. proj.dpr is active and runs first. If proj.dpk were written as well, its
    // backup would replace the only copy of the original proj.dpr, so it is refused.
    void aLaterFileWhoseBackupNameAnEarlierOneTookIsRefused() {
        Session session;
        WriteFile(session.Dir.filePath("proj.dpr"), kUnit);
        WriteFile(session.Dir.filePath("proj.dpk"), kUnit);
        TMainForm& form = session.Start({session.Path("proj.dpk"), session.Path("proj.dpr")});
        form.FormatOptions.Replace = true;
        form.sbGoAllClick();

        QCOMPARE(session.Errors.Shown,
                 std::vector<std::string>{session.Path("proj.dpk") + ": its backup name " + session.Path("proj.~dp") +
                                          " is also the backup of " + session.Path("proj.dpr") + "; not written."});
        QCOMPARE(ReadFile(session.Dir.filePath("proj.~dp")), kUnit);
        QCOMPARE(ReadFile(session.Dir.filePath("proj.dpk")), kUnit);
    }

    // The first line end in the source decides for the whole result: LF followed later by CR LF
    // gives LF throughout. A source without a line end gets LF, also after its last line, so
    // "x:=1;" becomes "x := 1;" and LF.
    void aResultTakesTheLineEndsOfItsSource() {
        struct Case {
            const char* Name;
            QByteArray Source;
            QByteArray Result;
        };
        const Case cases[] = {
            {"CR LF", "x:=1;\r\ny:=2;\r\n", "x := 1;\r\ny := 2;\r\n"},
            {"LF", "x:=1;\ny:=2;\n", "x := 1;\ny := 2;\n"},
            {"CR", "x:=1;\ry:=2;\r", "x := 1;\ry := 2;\r"},
            {"the first decides", "x:=1;\ny:=2;\r\n", "x := 1;\ny := 2;\n"},
            {"none", "x:=1;", "x := 1;\n"},
        };
        for (const Case& c : cases) {
            Session session;
            WriteFile(session.Dir.filePath("a.pas"), c.Source);
            TMainForm& form = session.Start({session.Path("a.pas")});
            form.sbGoClick();
            QVERIFY2(ReadFile(session.Dir.filePath("a.new")) == c.Result, c.Name);

            // Save writes the same bytes, and does not write them again.
            QFile::remove(session.Dir.filePath("a.new"));
            form.Menus->Action("miSave")->trigger();
            QVERIFY2(ReadFile(session.Dir.filePath("a.new")) == c.Result, c.Name);
        }
    }
};

// As the class is declared in this source file, its moc output is included here; without it the
// Q_OBJECT parts would have no definition.
QTEST_MAIN(RunCommandsTest)
#include "run_commands_test.moc"
