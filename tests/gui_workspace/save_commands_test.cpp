// Save, Save all and Save As as a user meets them: which file each writes,
// what it keeps under a backup name first, and what it leaves alone.
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QFileDialog>
#include <QLabel>

#include "platform/qt_save_dialog.h"
#include "test_session.h"
#include "textview/big_text.h"
#include "workspace/main_menus.h"

using namespace zandrel;
using namespace zandrel::testing;

namespace {

// Carriage returns mark this text as a source no command has touched: a saved window ends its
// lines in LF alone, so one byte comparison tells a kept file from a written one.
const QByteArray kOriginal = "unit A;\r\nend.\r\n";

// Ten result lines, as an output window holds them.
TStringList TenLines() {
    TStringList lines;
    for (int i = 1; i <= 10; ++i) lines.Add("line " + std::to_string(i));
    return lines;
}

// A window that comes from no run has no source's line ends: LF; the
// window's trailing empty line is not part of the text.
QByteArray TenLinesSaved() {
    QByteArray text;
    for (int i = 1; i <= 10; ++i) text += "line " + QByteArray::number(i) + "\n";
    return text;
}

}  // namespace

// Qt Test runs initTestCase first, then the other private slots as tests. Each test or table row
// builds its own Session, so files, windows and recorded dialogs do not carry over.
class SaveCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Static, because the folder is deleted with the object: as a plain local it would be gone
        // before the first test ran, with the environment variable still naming it.
        static QTemporaryDir configHome;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }

    void saveWritesTheFileNamedByTheCaptionAndThePreferenceOfTheMoment() {
        struct Case {
            const char* Caption;  // the path after "OUT:"
            bool Replace;
            const char* Written;
            const char* Backup;  // the file at the caption path kept here first; nullptr: none
        };
        // The file written depends on caption and mode together. A.PAS with Replace off goes to
        // A.new and leaves A.PAS alone; with Replace on it is overwritten after a copy goes to
        // A.~PA. The backup extension is a tilde and the first two letters of the old one, case
        // kept: PAS gives ~PA, new gives ~ne.
        const Case cases[] = {
            {"A.new", false, "A.new", nullptr},
            {"A.PAS", false, "A.new", nullptr},  // made in Replace mode, switched off since
            {"A.PAS", true, "A.PAS", "A.~PA"},
            {"A.new", true, "A.new", "A.~ne"},
        };
        for (const Case& c : cases) {
            Session session;
            // The caption's file exists beforehand in every row, so the first row also proves that
            // an older A.new is overwritten without a backup when Replace is off.
            WriteFile(session.Dir.filePath(c.Caption), kOriginal);
            TMainForm& form = session.Start();
            // Qt delivers a shortcut only in the active window; without this wait the Ctrl+S below
            // could be lost and the row would fail for no real reason.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.FormatOptions.Replace = c.Replace;
            TMDIChild* window = form.CreateOutputWindow("OUT:" + session.Path(c.Caption), TenLines());
            // A marker text: if Save wrote any message to the status line, the comparison at the
            // end of the row would show it.
            form.StatusLine->setText("before");
            QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);

            QVERIFY2(session.Errors.Shown.empty(), c.Caption);
            QVERIFY2(ReadFile(session.Dir.filePath(c.Written)) == TenLinesSaved(), c.Written);
            if (c.Backup != nullptr) {
                QVERIFY2(ReadFile(session.Dir.filePath(c.Backup)) == kOriginal, c.Backup);
            } else if (QByteArray(c.Written) != c.Caption) {
                // Reached by the A.PAS row with Replace off alone; in the first row the caption's
                // file is the one just overwritten. Wrapping one side in QByteArray makes this
                // compare the text, not two pointers.
                QVERIFY2(ReadFile(session.Dir.filePath(c.Caption)) == kOriginal, c.Caption);
            }
            // Save does not rename the window, even where the file written differs from the one in
            // the caption, as with A.PAS and A.new.
            QCOMPARE(window->Caption(), "OUT:" + session.Path(c.Caption));
            QCOMPARE(form.StatusLine->text(), QString("before"));
        }
    }

    // Follows A.PAS and A.~PA through three Saves. A.PAS goes from source to result, stays, is
    // edited from outside and becomes the result again; A.~PA goes from missing to source, stays,
    // then holds the edited text.
    void replaceModeSaveKeepsOneBackupOfTheFileItReplaces() {
        const QByteArray kOriginal = "x:=1;\r\n";  // one that formatting changes
        Session session;
        WriteFile(session.Dir.filePath("A.PAS"), kOriginal);
        TMainForm& form = session.Start({session.Path("A.PAS")});
        form.FormatOptions.Replace = true;
        // With Autosave on, the run itself would write A.PAS and its backup, and the first Save
        // would have nothing left to prove. The two checks after the run confirm that the disk is
        // still untouched.
        form.FormatOptions.Autosave = false;
        form.sbGoClick();
        QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), kOriginal);
        QVERIFY(!QFile::exists(session.Dir.filePath("A.~PA")));

        // The first Save keeps the original as the backup; the saved bytes
        // are those an autosave writes.
        form.Menus->Action("miSave")->trigger();
        const QByteArray saved = ReadFile(session.Dir.filePath("A.PAS"));
        QCOMPARE(saved, QByteArray::fromStdString(form.OutputLines->Text()));
        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kOriginal);

        // Saved again unchanged, nothing is written: the backup stays the original.
        form.Menus->Action("miSave")->trigger();
        // A second backup at this point would have copied the formatted A.PAS over the only copy
        // of the source.
        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kOriginal);

        // With A.PAS there, the next Save replaces the older backup by it.
        WriteFile(session.Dir.filePath("A.PAS"), "edited\r\n");
        form.Menus->Action("miSave")->trigger();
        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), QByteArray("edited\r\n"));
        QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), saved);
        QVERIFY(session.Errors.Shown.empty());
    }

    void saveAsProposesTheTargetWritesTheChosenFileAndTheWindowFollowsIt() {
        Session session;
        WriteFile(session.Dir.filePath("A.PAS"), kOriginal);
        TMainForm& form = session.Start();
        TMDIChild* window = form.CreateOutputWindow("OUT:" + session.Path("A.PAS"), TenLines());

        // Answer is the path the dialog hands back; an empty one stands for Cancel, as used
        // further down.
        session.SaveFile.Answer = session.Path("other.pas");
        form.Menus->Action("miSaveAs")->trigger();
        const SaveDialogRequest& request = session.SaveFile.Requests.at(0);
        // Replace is not on yet, so the dialog proposes A.new for a window captioned A.PAS. With
        // Replace on, the second request below proposes A.PAS itself.
        QCOMPARE(request.FileName, session.Path("A.new"));
        QCOMPARE(request.Filter, std::string("Pascal source|*.pas;*.dpr|All files|*.*"));
        QCOMPARE(request.FilterIndex, 1);
        QCOMPARE(request.DefaultExt, std::string("pas"));
        QVERIFY(request.OverwritePrompt);
        QCOMPARE(ReadFile(session.Dir.filePath("other.pas")), TenLinesSaved());
        QVERIFY(!QFile::exists(session.Dir.filePath("A.new")));
        QCOMPARE(window->Caption(), "OUT:" + session.Path("other.pas"));
        QCOMPARE(window->windowTitle(), QString::fromStdString("OUT:" + session.Path("other.pas")));

        // A later Save writes the chosen file again, in Replace mode too,
        // and keeps no backup of what is a result already.
        form.FormatOptions.Replace = true;
        // Different bytes on disk make the next write visible; with the file still equal to the
        // result, a Save that did nothing would pass too.
        WriteFile(session.Dir.filePath("other.pas"), "edited\r\n");
        form.Menus->Action("miSave")->trigger();
        QCOMPARE(ReadFile(session.Dir.filePath("other.pas")), TenLinesSaved());

        // In Replace mode the caption's file is backed up before the dialog
        // opens, even when the dialog is then cancelled; it stays in place.
        TMDIChild* second = form.CreateOutputWindow("OUT:" + session.Path("A.PAS"), TenLines());
        session.SaveFile.Answer.clear();
        form.Menus->Action("miSaveAs")->trigger();
        QCOMPARE(session.SaveFile.Requests.at(1).FileName, session.Path("A.PAS"));
        QCOMPARE(second->Caption(), "OUT:" + session.Path("A.PAS"));
        QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), kOriginal);
        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kOriginal);
        // The whole folder is compared, so a stray other.~pa from the Save above or an A.new from
        // either dialog would fail here. The test does not write words.lst itself, but it belongs
        // to the expected content.
        QCOMPARE(QDir(session.Dir.path()).entryList(QDir::Files),
                 (QStringList{"A.PAS", "A.~PA", "other.pas", "words.lst"}));
        QVERIFY(session.Errors.Shown.empty());
    }

    void saveAsAfterAReplaceRunKeepsTheOriginalAsTheBackup() {
        const QByteArray kSource = "x:=1;\r\n";  // one that formatting changes
        Session session;
        WriteFile(session.Dir.filePath("A.PAS"), kSource);
        TMainForm& form = session.Start({session.Path("A.PAS")});
        form.FormatOptions.Replace = true;
        form.sbGoClick();
        const QByteArray result = ReadFile(session.Dir.filePath("A.PAS"));
        // If formatting left the source unchanged, the checks below could not tell the backup of
        // the original from a copy of the result.
        QVERIFY(result != kSource);
        QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kSource);

        // A.PAS holds the window's result: a copy saved elsewhere leaves the
        // backup of the original alone, whether the dialog is confirmed or not.
        for (const std::string& answer : {std::string(), session.Path("copy.pas")}) {
            session.SaveFile.Answer = answer;
            form.Menus->Action("miSaveAs")->trigger();
            QCOMPARE(ReadFile(session.Dir.filePath("A.~PA")), kSource);
            QCOMPARE(ReadFile(session.Dir.filePath("A.PAS")), result);
        }
        QCOMPARE(ReadFile(session.Dir.filePath("copy.pas")), result);
        QVERIFY(session.Errors.Shown.empty());
    }

    void saveAsInReplaceModeBacksUpTheFileALinkLeadsTo() {
        Session session;
        QVERIFY(QDir(session.Dir.path()).mkdir("lib"));
        WriteFile(session.Dir.filePath("lib/real.pas"), kOriginal);
        // QFile::link takes the existing file first and the name of the new link second.
        QVERIFY(QFile::link(session.Dir.filePath("lib/real.pas"), session.Dir.filePath("A.pas")));
        TMainForm& form = session.Start();
        form.FormatOptions.Replace = true;
        form.CreateOutputWindow("OUT:" + session.Path("A.pas"), TenLines());
        form.Menus->Action("miSaveAs")->trigger();  // cancelled: only the backup is made

        // The backup is named after the link's target and lies beside it in lib, as a regular
        // file. The link stays a link and still reads as the original.
        QCOMPARE(ReadFile(session.Dir.filePath("lib/real.~pa")), kOriginal);
        QVERIFY(!QFileInfo(session.Dir.filePath("lib/real.~pa")).isSymLink());
        QVERIFY(!QFileInfo::exists(session.Dir.filePath("A.~pa")));
        QVERIFY(QFileInfo(session.Dir.filePath("A.pas")).isSymLink());
        QCOMPARE(ReadFile(session.Dir.filePath("A.pas")), kOriginal);
        QVERIFY(session.Errors.Shown.empty());
    }

    void saveDialogIsAPascalSourceDialogThatAsksBeforeOverwriting() {
        QTemporaryDir dir;
        QFileDialog dialog;
        // Only the setup is checked, on a dialog that is not shown. The bar-separated filter of
        // the request becomes Qt's list of name filters, and *.* becomes *, which also matches
        // names without a dot.
        TQtSaveDialog::Configure(dialog, SaveResultRequest(QFile::encodeName(dir.filePath("A.new")).toStdString()));
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog.nameFilters(), (QStringList{"Pascal source (*.pas *.dpr)", "All files (*)"}));
        QCOMPARE(dialog.selectedNameFilter(), QString("Pascal source (*.pas *.dpr)"));
        QCOMPARE(dialog.defaultSuffix(), QString("pas"));
        // The option is a negative one: left unset, the dialog asks before overwriting.
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    }

    void saveAllWritesOutputWindowsInWindowOrderUntilAWriteFails() {
        Session session;
        WriteFile(session.Dir.filePath("in.pas"), kOriginal);
        // A folder of that name makes creating the file fail.
        QDir(session.Dir.path()).mkdir("b.new");  // b's result cannot be written
        TMainForm& form = session.Start();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        TMDIChild* a = form.CreateOutputWindow("OUT:" + session.Path("a.new"), TenLines());
        TMDIChild* b = form.CreateOutputWindow("OUT:" + session.Path("b.new"), TenLines());
        form.CreateInputWindow("IN:" + session.Path("in.pas"), session.Path("in.pas"));
        const std::string failure = "Cannot create file " + session.Path("b.new") + ".";

        // Creation leaves the order input, b, a; raising b gives b, input, a. Save all fails at b,
        // so the missing a.new shows that it stopped there.
        Activate(form, b);  // b, input, a: a is not reached
        QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(session.Errors.Shown, std::vector<std::string>{failure});
        QVERIFY(!QFile::exists(session.Dir.filePath("a.new")));

        Activate(form, a);  // a, b, input
        form.Menus->Action("miSaveAll")->trigger();
        // Errors.Shown keeps the first message, so the second run adds one equal entry. This time
        // a comes before b and is written before the failure.
        QCOMPARE(session.Errors.Shown, (std::vector<std::string>{failure, failure}));
        QCOMPARE(ReadFile(session.Dir.filePath("a.new")), TenLinesSaved());
        QCOMPARE(ReadFile(session.Dir.filePath("in.pas")), kOriginal);
        QVERIFY(!QFile::exists(session.Dir.filePath("in.new")));
    }

    void saveCommandsLeaveInputWindowsAlone() {
        Session session;
        WriteFile(session.Dir.filePath("in.pas"), kOriginal);
        TMainForm& form = session.Start({session.Path("in.pas")});
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.FormatOptions.Replace = true;
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
        // Called directly, so the result does not depend on whether the menu offers the command
        // for an input window.
        form.miSaveAsClick();

        QVERIFY(session.SaveFile.Requests.empty());
        QCOMPARE(QDir(session.Dir.path()).entryList(QDir::Files), (QStringList{"in.pas", "words.lst"}));
        QCOMPARE(ReadFile(session.Dir.filePath("in.pas")), kOriginal);
        QVERIFY(session.Errors.Shown.empty());
    }

    void unsavedResultIsOfferedForSavingBeforeItsWindowCloses() {
        struct Row {
            const char* Name;
            TAnswer Answer;
            bool TargetBlocked;  // a folder stands where the result would go
            bool WindowStays;
            bool Written;
        };
        const Row rows[] = {
            {"No throws the result away", TAnswer::No, false, false, false},
            {"Cancel keeps the window", TAnswer::Cancel, false, true, false},
            {"Yes saves it first", TAnswer::Yes, false, false, true},
            {"a save that fails keeps the window", TAnswer::Yes, true, true, false},
        };
        for (const Row& row : rows) {
            Session session;
            WriteFile(session.Dir.filePath("a.pas"), kOriginal);
            // The folder has to exist before the Yes answer, so that the save fails and the result
            // would be lost if the window closed anyway.
            if (row.TargetBlocked) QVERIFY(QDir(session.Dir.path()).mkdir("a.new"));
            TMainForm& form = session.Start({session.Path("a.pas")});
            form.FormatOptions.Autosave = false;
            form.sbGoClick();
            session.Questions.Answers = {row.Answer};
            form.Menus->Action("miClose")->trigger();

            QVERIFY2(session.Questions.Asked == std::vector<std::string>{"Save the result to " + session.Path("a.new") + "?"},
                     row.Name);
            // The run leaves the result as the only window, so one close takes the count from 1 to
            // 0.
            QVERIFY2(form.MDIChildCount() == (row.WindowStays ? 1 : 0), row.Name);
            // isFile rather than exists: in the blocked row a.new does exist, as a folder.
            QVERIFY2(QFileInfo(session.Dir.filePath("a.new")).isFile() == row.Written, row.Name);
            QVERIFY2(session.Errors.Shown.size() == (row.TargetBlocked ? 1u : 0u), row.Name);
        }
    }

    void exitAndCloseAllAskForEveryUnsavedResultAndCancelStopsThem() {
        Session session;
        for (const char* name : {"a.pas", "b.pas", "c.pas"}) WriteFile(session.Dir.filePath(name), kOriginal);
        TMainForm& form = session.Start({session.Path("a.pas"), session.Path("b.pas")});
        form.FormatOptions.Autosave = false;
        form.sbGoAllClick();  // b, then a: OUT:a.new is now the most recent window
        // Switched on only after the first two runs, so a and b stay unsaved while c's result is
        // written by its own run.
        form.FormatOptions.Autosave = true;
        form.CreateInputWindow("IN:" + session.Path("c.pas"), session.Path("c.pas"));
        form.sbGoClick();  // saved at once: nothing to ask about
        QCOMPARE(form.MDIChildCount(), 3);
        const std::vector<std::string> bothAsked{"Save the result to " + session.Path("a.new") + "?",
                                                 "Save the result to " + session.Path("b.new") + "?"};

        // Answers are used in the order of the questions: No for a, then Cancel for b. The No
        // closes nothing yet, as all three windows remain after the Cancel.
        session.Questions.Answers = {TAnswer::No, TAnswer::Cancel};
        form.FileExitItemClick();
        QVERIFY(form.isVisible());
        QCOMPARE(session.Questions.Asked, bothAsked);
        QCOMPARE(form.MDIChildCount(), 3);

        // Close all goes from the least recent window up and stops at Cancel.
        session.Questions.Asked.clear();
        session.Questions.Answers = {TAnswer::Cancel};
        // The order from most recent is c, a, b. Starting at the other end, b's question comes
        // first and its Cancel ends the command, hence a single question.
        form.miCloseallClick();
        QCOMPARE(session.Questions.Asked.size(), std::size_t{1});
        QCOMPARE(form.MDIChildCount(), 3);

        session.Questions.Asked.clear();
        // The earlier No for a is not remembered: both questions come again. Yes now writes a.new,
        // and No drops b's result without a file.
        session.Questions.Answers = {TAnswer::Yes, TAnswer::No};
        // The spy has to be connected before the exit, since it records only signals emitted after
        // its creation.
        QSignalSpy closed(&form, &TMainForm::Closed);
        form.FileExitItemClick();
        QCOMPARE(session.Questions.Asked, bothAsked);
        QCOMPARE(closed.count(), 1);
        QVERIFY(QFile::exists(session.Dir.filePath("a.new")));
        QVERIFY(!QFile::exists(session.Dir.filePath("b.new")));
        QVERIFY(session.Errors.Shown.empty());
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(SaveCommandsTest)
#include "save_commands_test.moc"
