// What sets the 16-bit build of the desktop program apart, as a user meets
// it: the box progress bar, sources and results too long or too wide for its
// strings and store, dropped files, the Save As name and its settings file.
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include "engine/normalizer.h"
#include "engine/reserved_words.h"
#include "platform/build_profile.h"
#include "test_session.h"
#include "textview/big_text.h"
#include "workspace/box_progress_bar.h"
#include "workspace/document_caption.h"
#include "workspace/main_menus.h"
#include "workspace/startup_config.h"

using namespace zandrel;
using namespace zandrel::testing;

static_assert(profile::kIs16Bit, "these cases hold for the 16-bit build only");

namespace {

QByteArray Numbered(int lines) {
    QByteArray content;
    content.reserve(lines * 12);
    for (int i = 0; i < lines; ++i) content += "x := " + QByteArray::number(i) + ";\r\n";
    return content;
}

}  // namespace

class Build16Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        static QTemporaryDir configHome;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    }

    void progressBarIsTheBoxBarFillingItsPanel() {
        Session session;
        TMainForm& form = session.Start();
        TProgressBar* bar = form.ProgressBar1;
        QCOMPARE(bar->objectName(), QStringLiteral("ProgressBar1"));
        QCOMPARE(bar->parentWidget(), form.Panel2);
        QCOMPARE(bar->geometry(), form.Panel2->contentsRect().marginsRemoved(QMargins(2, 2, 2, 2)));
        QVERIFY(bar->Aligned());
        QCOMPARE(bar->Min(), 0);
        QCOMPARE(bar->Max(), 97);
        QCOMPARE(bar->Position(), 0);

        // A run's progress goes to the bar, which passes over 98 to 100.
        RunHost& host = form.Host();
        for (const auto& [reported, shown] : {std::pair{40, 40}, {97, 97}, {98, 97}, {100, 97}, {0, 0}}) {
            host.ReportProgress(reported);
            QCOMPARE(bar->Position(), shown);
        }
    }

    void resultOfALineCutAt255CharactersIsNeverWritten() {
        struct Row {
            const char* Name;
            QByteArray Source;
            int Line;  // the first line that differs
        };
        const Row rows[] = {
            // The window holds the first 255 characters of the line, and the
            // result matches what the window holds.
            {"a source line of 300 characters", "// " + QByteArray(297, 'c') + "\r\nunit A;\r\nend.\r\n", 1},
            // Indented by the step, the result's line grows past 255.
            {"a result line of 256 characters",
             "procedure P;\r\nbegin\r\nx := '" + QByteArray(246, 'a') + "';\r\nend;\r\n", 3},
        };
        for (const Row& row : rows) {
            Session session;
            WriteFile(session.Dir.filePath("A.PAS"), row.Source);
            TMainForm& form = session.Start({session.Path("A.PAS")});
            form.sbGoClick();

            const std::string warning = "Result differs from the source. Line " + std::to_string(row.Line);
            QVERIFY2(!form.RunWarnings->Items().empty() && form.RunWarnings->Items().back() == warning, row.Name);
            QVERIFY2(!QFile::exists(session.Dir.filePath("A.new")), row.Name);
            QVERIFY2(session.Errors.Shown.empty(), row.Name);
            // Shown, but Save refuses it.
            QCOMPARE(form.ActiveMDIChild()->Caption(), "OUT:" + session.Path("A.new"));
            form.Menus->Action("miSave")->trigger();
            QCOMPARE(session.Errors.Shown, std::vector<std::string>{session.Path("A.new") +
                                                                    ": the result differs from the source; it was not saved."});
            QVERIFY2(!QFile::exists(session.Dir.filePath("A.new")), row.Name);
        }
    }

    void sourceWithMoreLinesThanTheStoreHoldsOpensIncomplete() {
        struct Row {
            int Lines;
            bool Incomplete;
        };
        for (const Row row : {Row{65472, false}, Row{70000, true}}) {
            const QByteArray label = QByteArray::number(row.Lines) + " lines";
            Session session;
            WriteFile(session.Dir.filePath("BIG.PAS"), Numbered(row.Lines));
            const std::string path = session.Path("BIG.PAS");
            TMainForm& form = session.Start({path});

            QVERIFY2(form.MDIChildCount() == 1, label);
            TMDIChild* input = form.ActiveMDIChild();
            QVERIFY2(input->Incomplete() == row.Incomplete, label);
            if (!row.Incomplete) {
                QVERIFY2(session.Errors.Shown.empty(), label);
                QCOMPARE(input->BigText1->Count(), row.Lines);
                continue;
            }
            QCOMPARE(session.Errors.Shown,
                     std::vector<std::string>{path + " has more lines than this program can hold."});
            form.sbGoClick();
            QCOMPARE(session.Errors.Shown.back(), path + " was not read completely; it is not normalized.");
            QCOMPARE(CreationOrderCaptions(form), std::vector<std::string>{"IN:" + path});
            QVERIFY(!QFile::exists(session.Dir.filePath("BIG.new")));
        }
    }

    void resultWithMoreLinesThanTheStoreHoldsIsWrittenOnlyWhole() {
        // Each source line breaks into two: 80,000 result lines, more than
        // an output window holds.
        QByteArray source;
        for (int i = 0; i < 40000; ++i) source += "x := " + QByteArray::number(i) + "; y := 2;\r\n";
        for (const bool autosave : {true, false}) {
            const char* label = autosave ? "autosaved" : "not autosaved";
            Session session;
            WriteFile(session.Dir.filePath("BIG.PAS"), source);
            TMainForm& form = session.Start({session.Path("BIG.PAS")});
            form.FormatOptions.Autosave = autosave;
            form.FormatOptions.Hyphenation = true;
            form.FormatOptions.HyphenationWords.set(id::Semicolon);
            form.sbGoClick();
            QCOMPARE(form.OutputLines->Count(), 80000);
            const QByteArray whole = QByteArray::fromStdString(form.OutputLines->Text());
            TMDIChild* output = form.ActiveMDIChild();
            QVERIFY2(output->Incomplete(), label);
            QVERIFY2(!form.Menus->Action("miViewChanges")->isEnabled(), label);
            QVERIFY2(ReadFile(session.Dir.filePath("BIG.new")) == (autosave ? whole : QByteArray()), label);

            // Save and Save As refuse the part the window holds.
            const std::string refusal =
                session.Path("BIG.new") + ": the window holds only the last lines of the result; it was not saved.";
            form.Menus->Action("miSave")->trigger();
            form.Menus->Action("miSaveAs")->trigger();
            QVERIFY2(session.Errors.Shown == std::vector<std::string>(2, refusal), label);
            QVERIFY2(session.SaveFile.Requests.empty(), label);
            QVERIFY2(ReadFile(session.Dir.filePath("BIG.new")) == (autosave ? whole : QByteArray()), label);
            // Nothing to offer for saving when the window closes.
            form.Menus->Action("miClose")->trigger();
            QVERIFY2(session.Questions.Asked.empty(), label);
            QVERIFY2(form.MDIChildCount() == 0, label);
        }
    }

    void droppedFilesOpenAsInputWindowsUntilOneFails() {
        Session session;
        WriteFile(session.Dir.filePath("a.pas"), "unit A;\r\n");
        WriteFile(session.Dir.filePath("b.pas"), "unit B;\r\n");
        const std::string a = session.Path("a.pas"), b = session.Path("b.pas"), missing = session.Path("missing.pas");
        const std::string folder = session.Path("");
        const std::string name255 = folder + std::string(255 - folder.size(), 'n');
        const std::string name254 = folder + std::string(254 - folder.size(), 'n');
        struct Row {
            const char* Name;
            std::vector<std::string> Dropped;
            std::vector<std::string> Opened;  // "*" marks an incomplete window
            std::vector<std::string> Errors;
        };
        const Row rows[] = {
            {"in the order delivered", {a, b}, {a, b}, {}},
            {"a failing file ends the batch", {a, missing, b}, {a, "*" + missing}, {missing + ": File not found."}},
            {"names of 255 characters are passed over", {name255, a}, {a}, {}},
            {"a shorter name is tried", {name254, a}, {"*" + name254}, {name254 + ": File name too long."}},
        };
        for (const Row& row : rows) {
            Session drop;
            TMainForm& form = drop.Start();
            QVERIFY2(DropFiles(form, row.Dropped), row.Name);
            std::vector<std::string> opened;
            for (QMdiSubWindow* window : form.ClientArea->subWindowList(QMdiArea::CreationOrder)) {
                const auto* child = qobject_cast<TMDIChild*>(window->widget());
                std::string entry = child->Incomplete() ? "*" : "";  // appended to, not prefixed: no false overflow warning
                entry += CaptionPath(child->Caption());
                opened.push_back(entry);
            }
            QVERIFY2(opened == row.Opened, row.Name);
            QVERIFY2(drop.Errors.Shown == row.Errors, row.Name);
        }
    }

    void saveAsProposesTheFirst79CharactersOfTheTarget() {
        Session session;
        TMainForm& form = session.Start();
        const std::string folder = session.Path("");
        for (const std::size_t length : {std::size_t{79}, std::size_t{120}}) {
            const std::string target = folder + std::string(length - folder.size() - 4, 'L') + ".new";
            form.CreateOutputWindow(OutputCaption(target), Lines({"x := 1;"}));
            form.miSaveAsClick();
            QCOMPARE(session.SaveFile.Requests.back().FileName, target.substr(0, 79));
        }
    }

    void settingsFileIsNamedAfterThe16BitProgram() {
        const StartupConfig config = DefaultStartupConfig("/usr/bin/zandrel16", {});
        QCOMPARE(config.SettingsFile, QFile::encodeName(qEnvironmentVariable("XDG_CONFIG_HOME")).toStdString() +
                                          "/zandrel16.INI");
    }
};

QTEST_MAIN(Build16Test)
#include "build16_test.moc"
