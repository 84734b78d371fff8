// The dialogs and auxiliary windows as the main window's commands show
// them: what confirming does to the tool bar and the files, and what the
// windows list after real runs.
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "../gui_workspace/test_session.h"
#include "platform/profile_file.h"
#include "settings/convert_options_dialog.h"
#include "settings/form_layout.h"
#include "settings/preferences_dialog.h"
#include "settings/radio_group.h"
#include "settings/spin_edit.h"
#include "settings/usage_window.h"
#include "settings/warnings_window.h"
#include "settings/words_window.h"
#include "textview/big_text.h"
#include "workspace/document_caption.h"
#include "workspace/main_menus.h"

using namespace zandrel;
using namespace zandrel::testing;

namespace {

const QByteArray kUnitWithWarning = "procedure P;\r\nbegin\r\nx := 1;\r\nelse\r\ny := 2;\r\nend;\r\n";

// The dialog a command has opened; it must be the only one.
template <typename Dialog>
Dialog* OpenedDialog(const TMainForm& form) {
    const auto dialogs = form.findChildren<Dialog*>();
    if (dialogs.size() != 1 || !QTest::qWaitForWindowExposed(dialogs.front())) return nullptr;
    return dialogs.front();
}

// Closes a dialog with its button; true when the dialog is gone then.
bool Click(QPushButton* button) {
    QPointer<QWidget> dialog(button->window());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

void RunSource(Session& session, TMainForm& form, const QString& name, const QByteArray& source) {
    WriteFile(session.Dir.filePath(name), source);
    const std::string path = session.Path(name);
    form.CreateInputWindow(InputCaption(path), path);
    form.sbGoClick();
}

}  // namespace

class MainFormWiringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        static QTemporaryDir configHome;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }

    void confirmedReplaceChoicePressesTheReplaceButton() {
        Session session;
        TMainForm& form = session.Start();
        QToolButton* replace = form.Menus->Button("sbReplace");
        QVERIFY(!replace->isChecked());

        form.Menus->Action("Preferences1")->trigger();
        auto* preferences = OpenedDialog<TformPreferences>(form);
        QVERIFY(preferences != nullptr);
        QCOMPARE(preferences->windowModality(), Qt::WindowModal);
        preferences->rgReplace->Item(TformPreferences::kReplaceItem)->click();
        QVERIFY(!replace->isChecked());
        QVERIFY(Click(preferences->OKBtn));
        QVERIFY(form.FormatOptions.Replace);
        QVERIFY(replace->isChecked());
        QCOMPARE(ReadProfileString(session.SettingsFile(), "Preferences", "Replace", ""), std::string("1"));

        // The tool button opens the same dialog; Cancel leaves all as it was.
        QTest::mouseClick(form.Menus->Button("sbConfig"), Qt::LeftButton);
        preferences = OpenedDialog<TformPreferences>(form);
        QVERIFY(preferences != nullptr);
        QCOMPARE(preferences->rgReplace->ItemIndex(), TformPreferences::kReplaceItem);
        preferences->rgReplace->Item(TformPreferences::kNewFileItem)->click();
        QVERIFY(Click(preferences->CancelBtn));
        QVERIFY(form.FormatOptions.Replace && replace->isChecked());
    }

    void dialogsAndWindowsOpenCentredOnTheMainWindow() {
        Session session;
        TMainForm& form = session.Start();
        form.showNormal();
        form.setGeometry(40, 30, 620, 460);
        const QPoint centre = form.frameGeometry().center();
        form.Menus->Action("Preferences1")->trigger();
        auto* preferences = OpenedDialog<TformPreferences>(form);
        QVERIFY(preferences != nullptr);
        QVERIFY((preferences->frameGeometry().center() - centre).manhattanLength() <= 2);
        QVERIFY(Click(preferences->CancelBtn));
        form.miViewUsesClick();
        QVERIFY(QTest::qWaitForWindowExposed(form.formUsage));
        QVERIFY((form.formUsage->frameGeometry().center() - centre).manhattanLength() <= 2);
        form.formUsage->reject();

        // Near the screen's edge a window stays on the screen.
        const QRect screen(0, 0, 800, 600);
        QCOMPARE(CentredPlace({400, 300}, {600, 400, 300, 200}, screen), QPoint(400, 300));
        QCOMPARE(CentredPlace({400, 300}, {}, screen), QPoint(200, 150));
    }

    void codeConvertingOptionsReachTheNextRun() {
        Session session;
        TMainForm& form = session.Start();
        QTest::mouseClick(form.Menus->Button("sbConvertOptions"), Qt::LeftButton);
        auto* convert = OpenedDialog<TformConvertOptions>(form);
        QVERIFY(convert != nullptr);
        convert->edtStep->setValue(5);
        QVERIFY(Click(convert->OKBtn));
        QCOMPARE(form.FormatOptions.Step, 5);
        QCOMPARE(ReadProfileString(session.SettingsFile(), "Converting", "Step", ""), std::string("5"));

        RunSource(session, form, "a.pas", "unit A;\r\ninterface\r\nvar\r\nX: Integer;\r\nimplementation\r\nend.\r\n");
        QVERIFY(session.Errors.Shown.empty());
        QVERIFY(ReadFile(session.Dir.filePath("a.new")).contains("\r\n     X: Integer;\r\n"));
    }

    void helpKeyAndButtonShowTheDialogsTopicAndLeaveItOpen() {
        Session session;
        TMainForm& form = session.Start();
        form.Preferences1Click();
        auto* preferences = OpenedDialog<TformPreferences>(form);
        QVERIFY(preferences != nullptr);
        preferences->cbAutosave->setFocus();
        QTest::keyClick(preferences->cbAutosave, Qt::Key_F1);
        QCOMPARE(session.Help.Contexts, std::vector<int>{25});
        QVERIFY(preferences->isVisible());
        QVERIFY(Click(preferences->CancelBtn));

        form.miCodeCovertingClick();
        auto* convert = OpenedDialog<TformConvertOptions>(form);
        QVERIFY(convert != nullptr);
        QTest::mouseClick(convert->HelpBtn, Qt::LeftButton);
        QCOMPARE(session.Help.Contexts, (std::vector<int>{25, 26}));
        QVERIFY(convert->isVisible());
        QVERIFY(Click(convert->CancelBtn));
    }

    void pickedUpIdentifierIsWrittenOnlyBySave() {
        Session session;
        TMainForm& form = session.Start();
        RunSource(session, form, "a.pas", "unit A;\r\ninterface\r\nvar\r\nFrame: TObject;\r\nimplementation\r\nend.\r\n");
        const QByteArray before = ReadFile(session.Dir.filePath("words.lst"));

        form.Menus->Action("miViewIdentifirs")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(form.formWords));
        QCOMPARE(form.formWords->windowModality(), Qt::WindowModal);
        const auto shown = ViewLines(*form.formWords->BigText1);
        QCOMPARE(std::vector<std::string>(shown.begin(), shown.begin() + 4),
                 (std::vector<std::string>{"A", "Create", "Frame", "TObject"}));
        QTest::mouseClick(form.formWords->btnCancel, Qt::LeftButton);
        QVERIFY(form.formWords->isHidden());
        QCOMPARE(ReadFile(session.Dir.filePath("words.lst")), before);

        form.miViewIdentifirsClick();
        QTest::keyClick(form.formWords, Qt::Key_Return);
        QVERIFY(form.formWords->isHidden());
        QCOMPARE(ReadFile(session.Dir.filePath("words.lst")), QByteArray("A\r\nCreate\r\nFrame\r\nTObject\r\n"));
    }

    void aDictionaryCutShortByANulByteIsReportedAndNeverSavedOver() {
        Session session;
        const QByteArray cut("Create\r\nTOb\0ject\r\nZeta\r\n", 25);
        WriteFile(session.Dir.filePath("words.lst"), cut);
        TMainForm& form = session.Start();
        const std::string path = session.Path("words.lst");
        QCOMPARE(session.Errors.Shown,
                 std::vector<std::string>{path + ": a NUL byte at line 2 ends the dictionary; the entries after it were "
                                                 "not read."});
        form.miViewIdentifirsClick();
        QTest::keyClick(form.formWords, Qt::Key_Return);
        QCOMPARE(session.Errors.Shown.back(),
                 path + ": the dictionary holds a NUL byte at line 2; it was not saved.");
        QCOMPARE(ReadFile(session.Dir.filePath("words.lst")), cut);
    }

    void usesListShowsTheUnitsOfTheRunsSoFar() {
        Session session;
        TMainForm& form = session.Start();
        form.Menus->Action("miViewUses")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(form.formUsage));
        QCOMPARE(form.formUsage->Memo1->toPlainText(), QString());
        QTest::mouseClick(form.formUsage->BitBtn1, Qt::LeftButton);
        QVERIFY(form.formUsage->isHidden());

        RunSource(session, form, "a.pas", "unit A;\r\ninterface\r\nuses SysUtils, Classes;\r\nimplementation\r\nend.\r\n");
        RunSource(session, form, "b.pas", "unit B;\r\ninterface\r\nuses Classes, Forms;\r\nimplementation\r\nend.\r\n");
        form.miViewUsesClick();
        QCOMPARE(form.formUsage->Memo1->toPlainText(), QString("SysUtils\nClasses\nForms"));
        form.formUsage->close();
    }

    void warningsWindowOpensAfterALoggedRunAndGrowsWhileOpen() {
        Session session;
        TMainForm& form = session.Start();
        QVERIFY(!form.Menus->Action("miWarnings")->isEnabled());

        RunSource(session, form, "w.pas", kUnitWithWarning);
        QVERIFY(form.formWarnings->isVisible());
        const std::string dashes(43, '-');
        const std::string warning = "Unexpected reserved word ELSE. Line 4";
        const std::string w = session.Path("w.pas") + ", normalized to " + session.Path("w.new");
        const std::string v = session.Path("v.pas") + ", normalized to " + session.Path("v.new");
        QCOMPARE(ViewLines(*form.formWarnings->BigText1), (std::vector<std::string>{dashes, w, "", warning, ""}));

        RunSource(session, form, "v.pas", kUnitWithWarning);
        QCOMPARE(ViewLines(*form.formWarnings->BigText1),
                 (std::vector<std::string>{dashes, w, "", warning, dashes, v, "", warning, ""}));

        QTest::mouseClick(form.formWarnings->btnClose, Qt::LeftButton);
        QVERIFY(form.formWarnings->isHidden());
        form.Menus->Action("miWarnings")->trigger();
        QVERIFY(form.formWarnings->isVisible());
        QCOMPARE(form.formWarnings->BigText1->Count(), 9);
    }

    void doubleClickOnAWarningShowsItsLineInTheSourcesInputWindow() {
        Session session;
        TMainForm& form = session.Start();
        QByteArray source = "procedure P;\r\nbegin\r\n";
        for (int i = 0; i < 100; ++i) source += "  x := 1;\r\n";
        source += "else\r\n";  // the warning names line 103
        for (int i = 0; i < 100; ++i) source += "  y := 2;\r\n";
        source += "end;\r\n";
        RunSource(session, form, "w.pas", source);
        QCOMPARE(form.MDIChildCount(), 1);  // the input window closed after its run
        TBigText& log = *form.formWarnings->BigText1;
        QVERIFY(QTest::qWaitForWindowExposed(form.formWarnings));
        const auto doubleClick = [&log](int row) {
            QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, QPoint(4, row * log.LineHeight() + 2));
        };

        doubleClick(0);  // the dashes lead nowhere
        QCOMPARE(form.MDIChildCount(), 1);
        for (int twice = 0; twice < 2; ++twice) {
            doubleClick(3);
            QCOMPARE(form.MDIChildCount(), 2);  // opened once, then found again
            TMDIChild* input = form.ActiveMDIChild();
            QCOMPARE(input->Caption(), "IN:" + session.Path("w.pas"));
            QCOMPARE(input->BigText1->TopLine(), 103 - 1 - 3);
            input->BigText1->ScrollTo(0, 0);
        }
        QVERIFY(session.Errors.Shown.empty());
    }

    void aWarningOfAResultThatReplacedItsSourceShowsItsLineInTheBackup() {
        // The empty lines run together in the result, so the warning's line
        // 7 is another line there.
        const QByteArray source = "procedure P;\r\nbegin\r\nx := 1;\r\n\r\n\r\n\r\nelse\r\ny := 2;\r\nend;\r\n";
        for (const bool link : {false, true}) {
            const char* label = link ? "a link to the source" : "the source";
            Session session;
            TMainForm& form = session.Start();
            form.FormatOptions.Replace = true;
            // A link is followed: the backup lies beside the file it leads to.
            QVERIFY(QDir(session.Dir.path()).mkdir("lib"));
            WriteFile(session.Dir.filePath(link ? "lib/real.pas" : "w.pas"), source);
            if (link) QVERIFY(QFile::link(session.Dir.filePath("lib/real.pas"), session.Dir.filePath("w.pas")));
            const std::string path = session.Path("w.pas");
            form.CreateInputWindow(InputCaption(path), path);
            form.sbGoClick();
            QVERIFY2(form.WarningsLog->Get(3) == "Unexpected reserved word ELSE. Line 7", label);
            TBigText& log = *form.formWarnings->BigText1;
            QVERIFY(QTest::qWaitForWindowExposed(form.formWarnings));
            QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, QPoint(4, 3 * log.LineHeight() + 2));

            const TMDIChild* input = form.ActiveMDIChild();
            QVERIFY2(input->Caption() == "IN:" + session.Path(link ? "lib/real.~pa" : "w.~pa"), label);
            QVERIFY2(input->BigText1->GetLine(7 - 1) == "else", label);
            QVERIFY2(session.Errors.Shown.empty(), label);
        }
    }
};

QTEST_MAIN(MainFormWiringTest)
#include "main_form_wiring_test.moc"
