// The Changes view as a user meets it after a run: what it lists, in which
// colours, and how the change keys move through it.
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "test_session.h"
#include "textview/big_text.h"
#include "workspace/changes_window.h"
#include "workspace/document_caption.h"
#include "workspace/main_menus.h"

using namespace zandrel;
using namespace zandrel::testing;

namespace {

// Two places the run changes, far enough apart to be two hunks.
QByteArray TwoChanges() {
    QByteArray text = "unit A;\r\ninterface\r\nimplementation\r\nprocedure P;\r\nbegin\r\nx:=1;\r\n";
    for (int i = 0; i < 12; ++i) text += "  y := 2;\r\n";
    return text + "Z:=3;\r\nend;\r\nend.\r\n";
}

}  // namespace

class ChangesViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        static QTemporaryDir configHome;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }

    void changesListTheSourceAgainstTheResultInTheirColours() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), TwoChanges());
        TMainForm& form = session.Start({session.Path("a.pas")});
        QVERIFY(!form.Menus->Action("miViewChanges")->isEnabled());  // an input window is active
        form.sbGoClick();
        QVERIFY(form.Menus->Action("miViewChanges")->isEnabled());
        QVERIFY(form.Menus->Button("sbChanges")->isEnabled());

        QTest::mouseClick(form.Menus->Button("sbChanges"), Qt::LeftButton);
        TformChanges& changes = *form.formChanges;
        QVERIFY(QTest::qWaitForWindowExposed(&changes));
        const std::vector<std::string> lines = ViewLines(*changes.BigText1);
        QCOMPARE(lines.at(0), "Source: " + session.Path("a.pas"));
        QCOMPARE(lines.at(1), "Result: " + session.Path("a.new"));
        QCOMPARE(lines.at(2), std::string("2 changes: 2 lines removed, 2 lines added."));
        QCOMPARE(changes.ChangeCount(), 2);
        const std::int32_t first = changes.ChangeLine(0);
        QCOMPARE(lines.at(first), std::string("-x:=1;"));
        QCOMPARE(lines.at(first + 1), std::string("+  x := 1;"));
        QCOMPARE(lines.at(changes.ChangeLine(1)), std::string("-Z:=3;"));
        // Removed and added lines each in their own colours, the rest plain.
        const TTextAttributes* removed = changes.BigText1->Store().GetAttributes(first);
        const TTextAttributes* added = changes.BigText1->Store().GetAttributes(first + 1);
        const TTextAttributes* context = changes.BigText1->Store().GetAttributes(first - 1);
        QVERIFY(removed->BackColor != added->BackColor);
        QVERIFY(removed->BackColor != context->BackColor && added->BackColor != context->BackColor);
        QCOMPARE(context->BackColor, clWindow);
        QCOMPARE(changes.BigText1->TopLine(), 0);

        // Alt+Down and Alt+Up go from change to change, and no further; a
        // change goes near the top of a view too short for the whole listing.
        changes.resize(changes.width(), 160);
        QVERIFY(changes.BigText1->LineRange() > first);
        changes.BigText1->setFocus();
        const auto press = [&changes](Qt::Key key) { QTest::keyClick(changes.BigText1, key, Qt::AltModifier); };
        press(Qt::Key_Down);
        QCOMPARE(changes.CurrentChange(), 0);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(changes.CurrentChange(), 1);
        QCOMPARE(changes.Position->text(), QString("Change 2 of 2"));
        QVERIFY(!changes.NextBtn->isEnabled());
        press(Qt::Key_Up);
        QCOMPARE(changes.CurrentChange(), 0);
        QCOMPARE(changes.BigText1->TopLine(), first - 3);
    }

    void theViewFollowsTheActiveOutputWindowAndNeedsARun() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), TwoChanges());
        WriteFile(session.Dir.filePath("b.pas"), "unit B;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.\r\n");
        TMainForm& form = session.Start({session.Path("a.pas"), session.Path("b.pas")});
        form.sbGoAllClick();
        form.miViewChangesClick();
        TformChanges& changes = *form.formChanges;
        QVERIFY(changes.isVisible());
        const QString first = changes.windowTitle();

        QCOMPARE(first, QString::fromStdString("Changes: " + session.Path("a.new")));
        QCOMPARE(changes.ChangeCount(), 2);
        // Choosing another output window leaves the keyboard there, so that
        // the main window's keys (Ctrl+S, F9) go on working.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        for (TMDIChild* window : form.MDIChildren()) {
            if (CaptionPath(window->Caption()) == session.Path("b.new")) Activate(form, window);
        }
        QCoreApplication::processEvents();
        QCOMPARE(changes.windowTitle(), QString::fromStdString("Changes: " + session.Path("b.new")));
        QCOMPARE(changes.ChangeCount(), 0);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));

        // A run's new output window is followed too.
        WriteFile(session.Dir.filePath("c.pas"), TwoChanges());
        form.CreateInputWindow(InputCaption(session.Path("c.pas")), session.Path("c.pas"));
        form.sbGoClick();
        QCOMPARE(changes.windowTitle(), QString::fromStdString("Changes: " + session.Path("c.new")));
        QCOMPARE(changes.ChangeCount(), 2);

        // A result no run in this session made has no source to compare with.
        form.CreateOutputWindow("OUT:" + session.Path("d.new"), Lines({"x"}));
        QVERIFY(!form.Menus->Action("miViewChanges")->isEnabled());
        QVERIFY(!form.Menus->Button("sbChanges")->isEnabled());
    }

    void aSourceThatNeedsNothingSaysSo() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.\r\n");
        TMainForm& form = session.Start({session.Path("a.pas")});
        form.sbGoClick();
        form.miViewChangesClick();
        QCOMPARE(ViewLines(*form.formChanges->BigText1),
                 (std::vector<std::string>{"Source: " + session.Path("a.pas"), "Result: " + session.Path("a.new"),
                                           "No changes: the result is the source's own text.", ""}));
        QCOMPARE(form.formChanges->Position->text(), QString("No changes"));
    }
};

QTEST_MAIN(ChangesViewTest)
#include "changes_view_test.moc"
