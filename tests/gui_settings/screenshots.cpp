// Renders the settings dialogs and the auxiliary windows into PNG files,
// offscreen, so that they can be looked at without a desktop:
//   settings_screenshots --screenshots DIR
#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "../gui_workspace/fake_services.h"
#include "engine/identifier_dictionary.h"
#include "engine/used_units.h"
#include "platform/string_list.h"
#include "settings/convert_options_dialog.h"
#include "settings/preferences_dialog.h"
#include "settings/usage_window.h"
#include "settings/warnings_window.h"
#include "settings/words_window.h"

using namespace zandrel;

namespace {

QString outputDirectory;

bool Save(QWidget& widget, const QString& name) {
    widget.show();
    QCoreApplication::processEvents();
    const QString path = outputDirectory + "/" + name;
    const bool saved = widget.grab().save(path);
    widget.hide();
    if (!saved) {
        std::fprintf(stderr, "settings_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--screenshots") {
        std::fprintf(stderr, "usage: settings_screenshots --screenshots DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    outputDirectory = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(outputDirectory);

    testing::RecordingErrorBox errors;
    testing::RecordingHelpViewer help;
    const TFormatOptions options = DefaultOptions();
    bool ok = true;

    TformPreferences preferences(help);
    preferences.FillFrom(options);
    ok = Save(preferences, "preferences-dialog.png") && ok;

    // Every page, each as the dialog shows it.
    TformConvertOptions convert(help);
    convert.FillFrom(options);
    const char* pages[] = {"general", "case-correcting", "hyphenation", "suppressing"};
    for (int page = 0; page < convert.TabbedNotebook1->count(); ++page) {
        convert.show();
        convert.TabbedNotebook1->setCurrentIndex(page);
        if (page == 2) convert.clbCOlist->setCurrentRow(0);
        ok = Save(convert, QString("code-converting-%1.png").arg(pages[page])) && ok;
    }
    // The General page with the modern layout chosen, its begin choice open.
    TFormatOptions modern = options;
    modern.Layout = TLayout::Modern;
    convert.FillFrom(modern);
    convert.show();
    convert.TabbedNotebook1->setCurrentIndex(0);
    ok = Save(convert, "code-converting-general-modern.png") && ok;

    IdentifierDictionary dictionary;
    for (const char* word : {"", "Application", "Canvas", "Create", "Double", "Form", "FORM", "Integer", "Self",
                             "Sender", "ShowMessage", "TForm1", "TObject", "Width"}) {
        dictionary.Add(word);
    }
    TformWords words(dictionary, "/nonexistent/words.lst", errors);
    words.ShowIdentifiers();
    ok = Save(words, "identifiers-window.png") && ok;
    words.edtFilter->setText(QStringLiteral("form"));
    ok = Save(words, "identifiers-filtered.png") && ok;

    UsedUnitList units;
    for (const char* unit : {"SysUtils", "Classes", "Graphics", "Controls", "Forms", "Dialogs"}) units.AddIfMissing(unit);
    TformUsage usage;
    usage.ShowUnits(units);
    ok = Save(usage, "used-units-window.png") && ok;

    TStringList log;
    for (const char* line : {"-------------------------------------------", "/home/user/src/Shapes.pas, normalized to /home/user/src/Shapes.new", "",
                             "Unexpected reserved word ELSE. Line 12", "Unexpected reserved word END. Line 40"}) {
        log.Add(line);
    }
    TformWarnings warnings;
    warnings.Refresh(log);
    ok = Save(warnings, "warnings-window.png") && ok;

    return ok && errors.Shown.empty() ? 0 : 1;
}
