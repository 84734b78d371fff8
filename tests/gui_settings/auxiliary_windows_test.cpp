// The Identifiers, Used units and Warnings windows, driven offscreen: what
// each showing lists, and what Save and Close leave on disk.
#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../gui_workspace/fake_services.h"
#include "engine/identifier_dictionary.h"
#include "engine/normalizer.h"
#include "engine/used_units.h"
#include "platform/file_io.h"
#include "platform/string_list.h"
#include "settings/convert_options_dialog.h"
#include "settings/form_layout.h"
#include "settings/preferences_dialog.h"
#include "settings/radio_group.h"
#include "settings/usage_window.h"
#include "settings/warnings_window.h"
#include "settings/words_file.h"
#include "settings/words_window.h"
#include "textview/big_text.h"

using namespace zandrel;
using namespace zandrel::testing;

namespace {

enum class Closing { SaveButton, EnterKey, CloseButton, EscKey, CloseBox };

std::vector<std::string> ViewLines(const TBigText& view) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < view.Count(); ++i) lines.push_back(view.GetLine(i));
    return lines;
}

// A source read through a store, as the desktop program's windows hold it.
struct Source {
    TBigTextStore Store;
    explicit Source(std::string_view text) { Store.LoadFromText(text); }
};

// One run of the engine over text with the default options.
void Run(std::string_view text, IdentifierDictionary& dictionary, UsedUnitList& units) {
    const Source source(text);
    TStringList output;
    TStringList warnings;
    NormalizeSource(source.Store, EngineLists{output, dictionary, units, warnings}, DefaultOptions());
}

// The dictionary window of one session over a words.lst of its own.
struct Dictionary {
    QTemporaryDir Dir;
    std::string Path = QFile::encodeName(Dir.filePath("words.lst")).toStdString();
    IdentifierDictionary Entries;
    RecordingErrorBox Errors;
    TformWords Window{Entries, Path, Errors};

    explicit Dictionary(std::string_view content) {
        WriteFileAtomically(Path, content);
        LoadDictionary(Path, Entries);
    }

    void Show() {
        Window.ShowIdentifiers();
        if (!QTest::qWaitForWindowExposed(&Window)) qFatal("window not shown");
    }
    void Close(Closing closing) {
        switch (closing) {
            case Closing::SaveButton: QTest::mouseClick(Window.OKBtn, Qt::LeftButton); break;
            case Closing::EnterKey: QTest::keyClick(&Window, Qt::Key_Return); break;
            case Closing::CloseButton: QTest::mouseClick(Window.btnCancel, Qt::LeftButton); break;
            case Closing::EscKey: QTest::keyClick(&Window, Qt::Key_Escape); break;
            case Closing::CloseBox: Window.close(); break;
        }
    }
    std::string File() const { return ReadWholeFile(Path); }
};

// Names of the controls in tab order, each once: a control's inner parts
// (the radio buttons of a group, the editor of a spin edit, the tab bar of
// a notebook) count as the control.
QStringList TabOrder(QWidget& form) {
    QStringList names;
    QWidget* start = form.nextInFocusChain();
    for (QWidget* widget = start;; widget = widget->nextInFocusChain()) {
        // Controls on pages not shown count; parts hidden for good do not.
        if (widget != &form && form.isAncestorOf(widget) && !widget->isHidden() &&
            (widget->focusPolicy() & Qt::TabFocus) != 0) {
            QWidget* control = widget;
            while (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) {
                control = control->parentWidget();
            }
            if (names.isEmpty() || names.last() != control->objectName()) names.append(control->objectName());
        }
        if (widget->nextInFocusChain() == start) break;
    }
    return names;
}

// The page of a notebook the control stands on; nullptr off the notebook.
const QWidget* PageOf(const QWidget* control) {
    for (const QWidget* widget = control; widget->parentWidget() != nullptr; widget = widget->parentWidget()) {
        if (qobject_cast<const QTabWidget*>(widget->parentWidget()->parentWidget()) != nullptr) return widget;
    }
    return nullptr;
}

// The controls a user sees and uses, each with its place in the form.
std::vector<std::pair<const QWidget*, QRect>> Controls(const QWidget& form) {
    std::vector<std::pair<const QWidget*, QRect>> controls;
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")) continue;
        if (qobject_cast<const QTabWidget*>(widget) != nullptr || PageOf(widget) == widget) continue;
        controls.emplace_back(widget, QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()));
    }
    return controls;
}

}  // namespace

Q_DECLARE_METATYPE(Closing)

class AuxiliaryWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void identifiersAreListedInOrderAndSavedWithCrLf() {
        // Unsorted, line feeds only, an empty entry, one word in two spellings.
        Dictionary dictionary("Zeta\nalpha\nForm\n\nFORM\nBeta");
        dictionary.Show();
        std::vector<std::string> shown = ViewLines(*dictionary.Window.BigText1);
        QCOMPARE(shown.size(), std::size_t{7});
        QCOMPARE(shown.front(), std::string());  // the empty entry sorts first
        QCOMPARE(shown.back(), std::string());   // and the view ends with an empty line
        QCOMPARE(shown[1], std::string("alpha"));
        QCOMPARE(shown[2], std::string("Beta"));
        // Which spelling comes first is open; both are kept.
        QVERIFY((shown[3] == "Form" && shown[4] == "FORM") || (shown[3] == "FORM" && shown[4] == "Form"));
        QCOMPARE(shown[5], std::string("Zeta"));

        dictionary.Close(Closing::SaveButton);
        QVERIFY(dictionary.Window.isHidden());
        QCOMPARE(dictionary.File(), "\r\nalpha\r\nBeta\r\n" + shown[3] + "\r\n" + shown[4] + "\r\nZeta\r\n");
        QVERIFY(dictionary.Errors.Shown.empty());
    }

    void pickedUpIdentifiersAreSavedOnlyBySave_data() {
        QTest::addColumn<Closing>("closing");
        QTest::addColumn<bool>("saves");
        QTest::newRow("Save") << Closing::SaveButton << true;
        QTest::newRow("Enter") << Closing::EnterKey << true;
        QTest::newRow("Close") << Closing::CloseButton << false;
        QTest::newRow("Esc") << Closing::EscKey << false;
        QTest::newRow("close box") << Closing::CloseBox << false;
    }
    void pickedUpIdentifiersAreSavedOnlyBySave() {
        QFETCH(Closing, closing);
        QFETCH(bool, saves);
        Dictionary dictionary("Create\r\nTObject\r\n");
        UsedUnitList units;
        Run("unit U;\r\ninterface\r\nvar Frame: TObject;\r\nimplementation\r\nend.\r\n", dictionary.Entries, units);
        dictionary.Show();
        const auto shown = ViewLines(*dictionary.Window.BigText1);
        QCOMPARE(std::vector<std::string>(shown.begin(), shown.begin() + 3),
                 (std::vector<std::string>{"Create", "Frame", "TObject"}));

        dictionary.Close(closing);
        QVERIFY(dictionary.Window.isHidden());
        QCOMPARE(dictionary.File().find("Frame\r\n") != std::string::npos, saves);
        QCOMPARE(dictionary.File().find("Create\r\n") != std::string::npos, true);
    }

    void eachShowingListsTheDictionaryAsItIsThen() {
        Dictionary dictionary("b\r\n");
        dictionary.Show();
        dictionary.Close(Closing::CloseButton);
        dictionary.Entries.Add("a");
        dictionary.Show();
        QCOMPARE(ViewLines(*dictionary.Window.BigText1), (std::vector<std::string>{"a", "b", ""}));
        dictionary.Close(Closing::CloseButton);
    }

    void filterNarrowsTheListButSaveWritesEveryEntry() {
        Dictionary dictionary("Create\r\nTFrame\r\nframes\r\nTObject\r\n");
        dictionary.Show();
        QTest::keyClicks(dictionary.Window.edtFilter, "FRAME");
        QCOMPARE(ViewLines(*dictionary.Window.BigText1), (std::vector<std::string>{"frames", "TFrame", ""}));
        // Enter in the field ends the typing, not the window.
        QTest::keyClick(dictionary.Window.edtFilter, Qt::Key_Return);
        QVERIFY(dictionary.Window.isVisible());
        QTest::keyClicks(dictionary.Window.edtFilter, "x");
        QCOMPARE(ViewLines(*dictionary.Window.BigText1), std::vector<std::string>{""});

        dictionary.Close(Closing::SaveButton);
        QCOMPARE(dictionary.File(), std::string("Create\r\nframes\r\nTFrame\r\nTObject\r\n"));
        dictionary.Show();  // each showing starts unfiltered
        QVERIFY(dictionary.Window.edtFilter->text().isEmpty());
        QCOMPARE(dictionary.Window.BigText1->Count(), 5);

        // The window can be made larger, and the list grows with it.
        const int rows = dictionary.Window.BigText1->VisibleRows();
        dictionary.Window.resize(dictionary.Window.width() + 100, dictionary.Window.height() + 200);
        QVERIFY(dictionary.Window.BigText1->VisibleRows() > rows);
        dictionary.Close(Closing::CloseButton);

        QVERIFY(MatchesFilter("TObject", "") && MatchesFilter("TObject", "bje") && !MatchesFilter("TObj", "TObject"));
    }

    void withoutWordsLstRunsFillTheDictionaryAndSaveCreatesTheFile() {
        Dictionary dictionary("");
        QVERIFY(QFile::remove(QString::fromStdString(dictionary.Path)));
        UsedUnitList units;
        Run("unit Zulu;\r\ninterface\r\nvar Alpha: Byte;\r\nimplementation\r\nend.\r\n", dictionary.Entries, units);
        dictionary.Show();
        QCOMPARE(ViewLines(*dictionary.Window.BigText1), (std::vector<std::string>{"Alpha", "Byte", "Zulu", ""}));
        dictionary.Close(Closing::SaveButton);
        QCOMPARE(dictionary.File(), std::string("Alpha\r\nByte\r\nZulu\r\n"));

        // In a data directory that is not there yet, Save makes it.
        const std::string nested = QFile::encodeName(dictionary.Dir.filePath("data/zandrel/words.lst")).toStdString();
        TformWords window(dictionary.Entries, nested, dictionary.Errors);
        window.ShowIdentifiers();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OKBtn->click();
        QCOMPARE(ReadWholeFile(nested), std::string("Alpha\r\nByte\r\nZulu\r\n"));
        QVERIFY(dictionary.Errors.Shown.empty());
    }

    void failedSaveIsShownAndTheDictionaryStays() {
        Dictionary dictionary("Create\r\n");
        QVERIFY(QFile::remove(QString::fromStdString(dictionary.Path)));
        QVERIFY(QDir(dictionary.Dir.path()).mkdir("words.lst"));  // a directory stands in the way
        dictionary.Entries.Add("Frame");
        dictionary.Show();
        dictionary.Close(Closing::SaveButton);

        QVERIFY(dictionary.Window.isHidden());
        QCOMPARE(dictionary.Errors.Shown, std::vector<std::string>{"Cannot create file " + dictionary.Path + "."});
        QCOMPARE(dictionary.Entries.Count(), std::size_t{2});
    }

    void usedUnitsAreRefilledAtEveryShowingAndEditsAreDropped() {
        IdentifierDictionary dictionary;
        UsedUnitList units;
        TformUsage usage;
        QCOMPARE(usage.Memo1->toPlainText(), QString("Memo1"));
        usage.ShowUnits(units);
        QVERIFY(QTest::qWaitForWindowExposed(&usage));
        QCOMPARE(usage.Memo1->toPlainText(), QString());  // before any run
        QTest::mouseClick(usage.BitBtn1, Qt::LeftButton);
        QVERIFY(usage.isHidden());

        Run("unit A;\r\ninterface\r\nuses SysUtils, Classes;\r\nimplementation\r\nend.\r\n", dictionary, units);
        Run("unit B;\r\ninterface\r\nuses Forms, sysutils;\r\nimplementation\r\nend.\r\n", dictionary, units);
        usage.ShowUnits(units);
        QCOMPARE(usage.Memo1->toPlainText(), QString("SysUtils\nClasses\nForms"));
        usage.Memo1->setFocus();
        QTest::keyClicks(usage.Memo1, "typed");
        QVERIFY(usage.Memo1->toPlainText().contains("typed"));
        usage.close();

        usage.ShowUnits(units);
        QCOMPARE(usage.Memo1->toPlainText(), QString("SysUtils\nClasses\nForms"));
        QCOMPARE(units.Count(), std::size_t{3});
        usage.close();
    }

    void warningsShowTheLogAndStayOpenWhileTheUserWorks() {
        TStringList log;
        const std::string dashes(43, '-');
        for (const char* line : {"/src/a.new", "", "Unexpected reserved word ELSE. Line 12"}) {
            if (log.Count() == 0) log.Add(dashes);
            log.Add(line);
        }
        TformWarnings warnings;
        warnings.Refresh(log);
        warnings.ShowOnTop();
        QVERIFY(QTest::qWaitForWindowExposed(&warnings));
        QCOMPARE(ViewLines(*warnings.BigText1),
                 (std::vector<std::string>{dashes, "/src/a.new", "", "Unexpected reserved word ELSE. Line 12", ""}));
        QVERIFY(!warnings.isModal());
        QVERIFY(warnings.windowFlags() & Qt::WindowStaysOnTopHint);

        for (const char* line : {dashes.c_str(), "/src/b.new", "", "Unexpected reserved word END. Line 3"}) log.Add(line);
        warnings.Refresh(log);
        warnings.ShowOnTop();
        const auto shown = ViewLines(*warnings.BigText1);
        QCOMPARE(shown.size(), std::size_t{9});
        QCOMPARE(shown[1], std::string("/src/a.new"));  // the older block first
        QCOMPARE(shown[7], std::string("Unexpected reserved word END. Line 3"));
        QCOMPARE(shown[8], std::string());

        QTest::mouseClick(warnings.btnClose, Qt::LeftButton);
        QVERIFY(warnings.isHidden());
    }

    // Every form at its size with the platform's fonts: each text shown
    // whole, no control over another or outside its form, tab order as laid
    // out.
    void controlsFitTheirPlacesInTabOrder() {
        RecordingHelpViewer help;
        RecordingErrorBox errors;
        IdentifierDictionary dictionary;
        TformPreferences preferences(help);
        TformConvertOptions convert(help);
        TformWords words(dictionary, "words.lst", errors);
        TformUsage usage;
        TformWarnings warnings;
        const std::vector<std::pair<QWidget*, QStringList>> forms{
            {&preferences, {"OKBtn", "CancelBtn", "HelpBtn", "cbAutosave", "rgReplace", "cbAutoClose"}},
            {&convert, {"OKBtn", "CancelBtn", "HelpBtn", "TabbedNotebook1", "edtStep", "rgLayout", "cbIndentBegin", "cbCCIdentifiers", "rgCCRW",
                        "cbCO", "clbCOlist", "cbSuppressDouble", "cbSuppressInBody"}},
            // The text views take the focus by a click only.
            {&words, {"edtFilter", "OKBtn", "btnCancel"}},
            {&usage, {"BitBtn1", "Memo1"}},
            {&warnings, {"btnClose"}},
        };
        for (const auto& [form, tabOrder] : forms) {
            const QByteArray name = form->objectName().toLatin1();
            form->show();
            QVERIFY2(TextsFit(*form), name);
            QCOMPARE(TabOrder(*form), tabOrder);
            const auto controls = Controls(*form);
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const auto& [control, place] = controls[i];
                const QByteArray what = name + "." + control->objectName().toLatin1();
                QVERIFY2(form->rect().contains(place), what);
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const auto& [other, otherPlace] = controls[j];
                    const QWidget* page = PageOf(control);
                    const QWidget* otherPage = PageOf(other);
                    if (page != nullptr && otherPage != nullptr && page != otherPage) continue;
                    if (control->isAncestorOf(other) || other->isAncestorOf(control)) continue;
                    QVERIFY2(!place.intersects(otherPlace), what + " / " + other->objectName().toLatin1());
                }
            }
            // Radio buttons stand inside their group's frame, under its title.
            for (const TRadioGroup* group : form->findChildren<TRadioGroup*>()) {
                for (int i = 0; i < group->Count(); ++i) {
                    QVERIFY2(group->contentsRect().contains(group->Item(i)->geometry()),
                             qPrintable(group->Item(i)->text()));
                }
            }
            form->hide();
        }
    }
};

QTEST_MAIN(AuxiliaryWindowsTest)
#include "auxiliary_windows_test.moc"
