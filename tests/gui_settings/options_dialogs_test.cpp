// The Preferences and Code converting options dialogs, driven offscreen the
// way a user drives them: what they show, and what OK, Cancel and Help do
// to the options in memory and in the settings file.
#include <functional>
#include <string>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../gui_workspace/fake_services.h"
#include "engine/reserved_words.h"
#include "platform/help_context.h"
#include "platform/profile_file.h"
#include "settings/convert_options_dialog.h"
#include "settings/preferences_dialog.h"
#include "settings/radio_group.h"
#include "settings/spin_edit.h"

using namespace zandrel;
using namespace zandrel::testing;

namespace {

enum class Kind { Preferences, ConvertOptions };
enum class Closing { OkButton, EnterKey, CancelButton, EscKey, CloseBox };

// The options, the settings file and the services of one command.
struct Command {
    QTemporaryDir Dir;
    TFormatOptions Options = DefaultOptions();
    RecordingErrorBox Errors;
    RecordingHelpViewer Help;
    std::string SettingsFile = QFile::encodeName(Dir.filePath("zandrel.INI")).toStdString();
    int Saved = 0;  // how often the command went on after the write

    // Runs the command up to the point where the dialog waits for the user.
    template <typename Dialog>
    Dialog* Open() {
        auto* dialog = new Dialog(Help);
        dialog->Execute(Options, SettingsFile, Errors, [this] { ++Saved; });
        if (!QTest::qWaitForWindowExposed(dialog)) qFatal("dialog not shown");
        return dialog;
    }
    TOptionsDialog* Open(Kind kind) {
        if (kind == Kind::Preferences) return Open<TformPreferences>();
        return Open<TformConvertOptions>();
    }

    std::string Stored(const char* section, const char* key) const {
        return ReadProfileString(SettingsFile, section, key, "<missing>");
    }
};

// Closes the dialog as the user would and lets it be destroyed; false when
// it outlived its command.
bool Close(TOptionsDialog* dialog, Closing closing) {
    QPointer<TOptionsDialog> guard(dialog);
    switch (closing) {
        case Closing::OkButton: QTest::mouseClick(dialog->OKBtn, Qt::LeftButton); break;
        case Closing::EnterKey: QTest::keyClick(dialog, Qt::Key_Return); break;
        case Closing::CancelButton: QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton); break;
        case Closing::EscKey: QTest::keyClick(dialog, Qt::Key_Escape); break;
        case Closing::CloseBox: dialog->close(); break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return guard.isNull();
}

bool Checked(QListWidget* list, int row) {
    return list->item(row)->checkState() == Qt::Checked;
}

void SetChecked(QListWidget* list, int row, bool checked) {
    list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Turns every control of the dialog away from what it shows.
void ChangeEverything(TOptionsDialog* dialog) {
    if (auto* preferences = qobject_cast<TformPreferences*>(dialog)) {
        preferences->cbAutosave->click();
        preferences->cbAutoClose->click();
        preferences->rgReplace->Item(0)->click();
        return;
    }
    auto* convert = qobject_cast<TformConvertOptions*>(dialog);
    convert->edtStep->setValue(7);
    convert->rgLayout->Item(1)->click();
    convert->cbIndentBegin->click();
    convert->cbCCIdentifiers->click();
    convert->rgCCRW->Item(3)->click();
    convert->cbCO->click();
    for (int row = 0; row < convert->clbCOlist->count(); ++row) {
        SetChecked(convert->clbCOlist, row, !Checked(convert->clbCOlist, row));
    }
    convert->cbSuppressDouble->click();
    convert->cbSuppressInBody->click();
}

bool SameOptions(const TFormatOptions& a, const TFormatOptions& b) {
    return a.Step == b.Step && a.WordsCorrecting == b.WordsCorrecting &&
           a.CorrectIdentifiers == b.CorrectIdentifiers && a.Hyphenation == b.Hyphenation &&
           a.HyphenationWords == b.HyphenationWords && a.SuppressDouble == b.SuppressDouble &&
           a.SuppressInBody == b.SuppressInBody && a.Autosave == b.Autosave && a.Autoclose == b.Autoclose &&
           a.Replace == b.Replace && a.Layout == b.Layout && a.IndentBegin == b.IndentBegin;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Closing)

class OptionsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsAreShown() {
        Command command;
        auto* preferences = command.Open<TformPreferences>();
        QVERIFY(preferences->cbAutosave->isChecked());
        QVERIFY(preferences->cbAutoClose->isChecked());
        QCOMPARE(preferences->rgReplace->ItemIndex(), TformPreferences::kNewFileItem);
        QCOMPARE(preferences->rgReplace->Item(1)->text(), QString("Create newly generated files with *.NEW extension"));
        QVERIFY(Close(preferences, Closing::CancelButton));

        auto* convert = command.Open<TformConvertOptions>();
        QCOMPARE(convert->TabbedNotebook1->currentIndex(), 0);
        QCOMPARE(convert->TabbedNotebook1->tabText(0), QString("General"));
        QCOMPARE(convert->edtStep->text(), QString("2"));
        QCOMPARE(convert->rgLayout->ItemIndex(), 0);
        QCOMPARE(convert->rgLayout->Item(1)->text(), QString("Modern"));
        QVERIFY(!convert->cbIndentBegin->isChecked());
        QVERIFY2(!convert->cbIndentBegin->isEnabled(), "the begin choice is the modern layout's");
        QVERIFY(convert->cbCCIdentifiers->isChecked());
        QCOMPARE(convert->rgCCRW->ItemIndex(), 1);
        QCOMPARE(convert->rgCCRW->Item(1)->text(), QString("Correct to lowercase"));
        QVERIFY(!convert->cbCO->isChecked());
        QCOMPARE(convert->clbCOlist->count(), 15);
        for (int row = 0; row < 15; ++row) {
            QCOMPARE(convert->clbCOlist->item(row)->text().toStdString(),
                     std::string(ReservedWords[HyphenationCandidates[static_cast<std::size_t>(row)]]));
            QCOMPARE(Checked(convert->clbCOlist, row), row != 14);  // every keyword but ";"
        }
        QVERIFY(convert->cbSuppressDouble->isChecked());
        QVERIFY(!convert->cbSuppressInBody->isChecked());
        QVERIFY(Close(convert, Closing::CancelButton));
    }

    void confirmingWritesEverySettingAndEndsTheDialog_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Closing>("closing");
        QTest::newRow("Preferences, OK") << Kind::Preferences << Closing::OkButton;
        QTest::newRow("Preferences, Enter") << Kind::Preferences << Closing::EnterKey;
        QTest::newRow("Code converting, OK") << Kind::ConvertOptions << Closing::OkButton;
        QTest::newRow("Code converting, Enter") << Kind::ConvertOptions << Closing::EnterKey;
    }
    void confirmingWritesEverySettingAndEndsTheDialog() {
        QFETCH(Kind, kind);
        QFETCH(Closing, closing);
        Command command;
        QVERIFY(!QFile::exists(QString::fromStdString(command.SettingsFile)));
        QVERIFY(Close(command.Open(kind), closing));

        QCOMPARE(command.Saved, 1);
        QVERIFY(SameOptions(command.Options, DefaultOptions()));
        // Unchanged options are written all the same, all twelve of them.
        const struct {
            const char* Section;
            const char* Key;
            const char* Value;
        } expected[] = {
            {"Preferences", "Autosave", "1"},       {"Preferences", "Autoclose", "1"},
            {"Preferences", "Replace", "0"},        {"Converting", "Step", "2"},
            {"Converting", "CorrectIdentifiers", "1"}, {"Converting", "WordsCorrecting", "1"},
            {"Converting", "Hyphenation", "0"},     {"Converting", "HyphenationWords", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,"},
            {"Converting", "SuppressDouble", "1"},  {"Converting", "SuppressInBody", "0"},
            {"Converting", "Layout", "0"},          {"Converting", "IndentBegin", "0"},
        };
        for (const auto& key : expected) QCOMPARE(command.Stored(key.Section, key.Key), std::string(key.Value));
    }

    void cancellingChangesNothingInMemoryOrOnDisk_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Closing>("closing");
        for (const auto& [kind, name] : {std::pair{Kind::Preferences, "Preferences"},
                                         std::pair{Kind::ConvertOptions, "Code converting"}}) {
            QTest::addRow("%s, Cancel", name) << kind << Closing::CancelButton;
            QTest::addRow("%s, Esc", name) << kind << Closing::EscKey;
            QTest::addRow("%s, close box", name) << kind << Closing::CloseBox;
        }
    }
    void cancellingChangesNothingInMemoryOrOnDisk() {
        QFETCH(Kind, kind);
        QFETCH(Closing, closing);
        Command command;
        TOptionsDialog* dialog = command.Open(kind);
        ChangeEverything(dialog);
        QVERIFY(Close(dialog, closing));

        QVERIFY(SameOptions(command.Options, DefaultOptions()));
        QCOMPARE(command.Saved, 0);
        QVERIFY(!QFile::exists(QString::fromStdString(command.SettingsFile)));
    }

    void everyControlIsReadBack() {
        Command command;
        auto* preferences = command.Open<TformPreferences>();
        ChangeEverything(preferences);
        QVERIFY(Close(preferences, Closing::OkButton));
        QVERIFY(command.Options.Replace && !command.Options.Autosave && !command.Options.Autoclose);
        QCOMPARE(command.Stored("Preferences", "Replace"), std::string("1"));

        auto* convert = command.Open<TformConvertOptions>();
        ChangeEverything(convert);
        QVERIFY(Close(convert, Closing::OkButton));
        const TFormatOptions& options = command.Options;
        QCOMPARE(options.Step, 7);
        QCOMPARE(options.Layout, TLayout::Modern);
        QVERIFY(options.IndentBegin);
        QCOMPARE(command.Stored("Converting", "Layout"), std::string("1"));
        QVERIFY(!options.CorrectIdentifiers);
        QCOMPARE(options.WordsCorrecting, std::uint8_t{3});
        QVERIFY(options.Hyphenation);
        QCOMPARE(options.HyphenationWords, KeywordIdSet().set(id::Semicolon));
        QVERIFY(!options.SuppressDouble && options.SuppressInBody);
        QCOMPARE(command.Stored("Converting", "HyphenationWords"), std::string("14,"));
        QCOMPARE(command.Saved, 2);
    }

    void checkedKeywordsAreStoredByTheirPlaceInTheList_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << QList<int>{} << QList<int>{} << "";
        QTest::newRow("var and begin") << QList<int>{4, 5} << QList<int>{id::Var, id::Begin} << "4,5,";
        QTest::newRow("first and last") << QList<int>{0, 14} << QList<int>{id::Interface, id::Semicolon} << "0,14,";
    }
    void checkedKeywordsAreStoredByTheirPlaceInTheList() {
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, ids);
        QFETCH(QString, stored);
        Command command;
        auto* convert = command.Open<TformConvertOptions>();
        for (int row = 0; row < convert->clbCOlist->count(); ++row) {
            SetChecked(convert->clbCOlist, row, rows.contains(row));
        }
        QVERIFY(Close(convert, Closing::OkButton));

        KeywordIdSet expected;
        for (const int keyword : ids) expected.set(static_cast<std::size_t>(keyword));
        QCOMPARE(command.Options.HyphenationWords, expected);
        QCOMPARE(command.Stored("Converting", "HyphenationWords"), stored.toStdString());
    }

    void storedValuesBeyondTheControlsShowAtTheNearestEnd() {
        Command command;
        command.Options.Step = 40;
        command.Options.WordsCorrecting = 7;
        auto* convert = command.Open<TformConvertOptions>();
        QCOMPARE(convert->edtStep->text(), QString("16"));
        QCOMPARE(convert->rgCCRW->ItemIndex(), 3);
        QVERIFY(Close(convert, Closing::CancelButton));
        QCOMPARE(command.Options.Step, 40);
        QCOMPARE(command.Options.WordsCorrecting, std::uint8_t{7});

        QVERIFY(Close(command.Open<TformConvertOptions>(), Closing::OkButton));
        QCOMPARE(command.Options.Step, 16);
        QCOMPARE(command.Options.WordsCorrecting, std::uint8_t{3});
    }

    void stepIsReadFromTheTextOfTheField_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("leaveField");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("step");
        QTest::newRow("cleared, OK clicked") << QByteArray() << true << "0" << 0;
        QTest::newRow("cleared, Enter") << QByteArray() << false << "" << 0;
        QTest::newRow("in range") << QByteArray("12") << true << "12" << 12;
        QTest::newRow("above the range, field left") << QByteArray("40") << true << "16" << 16;
        // Enter confirms the field first, as leaving it does.
        QTest::newRow("above the range, Enter") << QByteArray("40") << false << "40" << 16;
        QTest::newRow("letters refused") << QByteArray("x5") << true << "5" << 5;
    }
    void stepIsReadFromTheTextOfTheField() {
        QFETCH(QByteArray, typed);
        QFETCH(bool, leaveField);
        QFETCH(QString, shown);
        QFETCH(int, step);
        Command command;
        auto* convert = command.Open<TformConvertOptions>();
        convert->edtStep->setFocus();
        QTest::keyClick(convert->edtStep, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(convert->edtStep, Qt::Key_Backspace);
        QTest::keyClicks(convert->edtStep, QString::fromLatin1(typed));
        if (leaveField) convert->OKBtn->setFocus();
        QCOMPARE(convert->edtStep->text(), shown);
        QVERIFY(Close(convert, leaveField ? Closing::OkButton : Closing::EnterKey));
        QCOMPARE(command.Options.Step, step);
    }

    void arrowsStepWithinTheRange() {
        Command command;
        command.Options.Step = 15;
        auto* convert = command.Open<TformConvertOptions>();
        convert->edtStep->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(convert->edtStep, Qt::Key_Up);
        QCOMPARE(convert->edtStep->text(), QString("16"));
        for (int i = 0; i < 20; ++i) QTest::keyClick(convert->edtStep, Qt::Key_Down);
        QCOMPARE(convert->edtStep->text(), QString("0"));
        QVERIFY(Close(convert, Closing::CancelButton));
    }

    void keywordsStayChosenWhileHyphenationIsOff() {
        Command command;
        command.Options.Hyphenation = true;
        auto* convert = command.Open<TformConvertOptions>();
        convert->TabbedNotebook1->setCurrentIndex(2);
        convert->cbCO->click();
        QVERIFY(convert->clbCOlist->isEnabled());
        SetChecked(convert->clbCOlist, 14, true);  // the list can be edited all the same
        for (int row = 0; row < 15; ++row) QVERIFY(Checked(convert->clbCOlist, row));
        QVERIFY(Close(convert, Closing::OkButton));
        QVERIFY(!command.Options.Hyphenation);

        convert = command.Open<TformConvertOptions>();
        QCOMPARE(convert->TabbedNotebook1->currentIndex(), 0);
        QVERIFY(!convert->cbCO->isChecked());
        for (int row = 0; row < 15; ++row) QVERIFY(Checked(convert->clbCOlist, row));
        QVERIFY(Close(convert, Closing::CancelButton));
    }

    void everyShowingStartsOnTheGeneralPage() {
        RecordingHelpViewer help;
        TformConvertOptions convert(help);
        for (int page : {3, 1}) {
            convert.show();
            QCOMPARE(convert.TabbedNotebook1->currentIndex(), 0);
            convert.TabbedNotebook1->setCurrentIndex(page);
            convert.hide();
        }
    }

    void helpShowsTheTopicAndLeavesTheDialogAsItWas_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("context");
        QTest::newRow("Preferences") << Kind::Preferences << 25;
        QTest::newRow("Code converting") << Kind::ConvertOptions << 26;
    }
    void helpShowsTheTopicAndLeavesTheDialogAsItWas() {
        QFETCH(Kind, kind);
        QFETCH(int, context);
        Command command;
        THelpKeyFilter helpKeys(command.Help);
        qApp->installEventFilter(&helpKeys);
        TOptionsDialog* dialog = command.Open(kind);
        ChangeEverything(dialog);
        QTest::mouseClick(dialog->HelpBtn, Qt::LeftButton);
        dialog->OKBtn->setFocus();
        QTest::keyClick(dialog->OKBtn, Qt::Key_F1);
        qApp->removeEventFilter(&helpKeys);

        QCOMPARE(command.Help.Contexts, (std::vector<int>{context, context}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(HelpContextOf(dialog), context);
        QVERIFY(Close(dialog, Closing::OkButton));
        QVERIFY(!SameOptions(command.Options, DefaultOptions()));  // the changes outlived the help
    }

    void failedWriteIsShownAndTheNewValuesStay() {
        Command command;
        QFile blocker(command.Dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        command.SettingsFile = QFile::encodeName(command.Dir.filePath("file/zandrel.INI")).toStdString();
        auto* preferences = command.Open<TformPreferences>();
        preferences->rgReplace->Item(0)->click();
        QVERIFY(Close(preferences, Closing::OkButton));

        QCOMPARE(command.Errors.Shown, std::vector<std::string>{"Unable to write to " + command.SettingsFile + "."});
        QVERIFY(command.Options.Replace);
        QCOMPARE(command.Saved, 0);  // the command ends at the failure
    }
};

QTEST_MAIN(OptionsDialogsTest)
#include "options_dialogs_test.moc"
