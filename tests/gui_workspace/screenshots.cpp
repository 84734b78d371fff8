// Renders the desktop program's windows into PNG files, offscreen, so that
// they can be looked at without a desktop:
//   workspace_screenshots --screenshots DIR
#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "fake_services.h"
#include "platform/file_io.h"
#include "platform/help_file.h"
#include "platform/help_window.h"
#include "platform/qt_error_box.h"
#include "platform/qt_open_dialog.h"
#include "platform/qt_save_dialog.h"
#include "textview/big_text.h"
#include "workspace/about_box.h"
#include "workspace/changes_window.h"
#include "workspace/main_form.h"
#include "workspace/main_menus.h"

using namespace zandrel;

namespace {

QString outputDirectory;

bool Save(QWidget& widget, const char* name) {
    QCoreApplication::processEvents();
    const QString path = outputDirectory + "/" + name;
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "workspace_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--screenshots") {
        std::fprintf(stderr, "usage: workspace_screenshots --screenshots DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    outputDirectory = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(outputDirectory);

    // A fresh configuration of its own, with the window at a known size.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    WriteFile(home.filePath("zandrel.INI"), "[TMainFormMainForm]\r\nShowCmd=1\r\nNormPos=0,0,960,680\r\n");
    WriteFile(home.filePath("words.lst"), "Create\r\nDouble\r\nTObject\r\n");
    const std::string example = std::string(ZANDREL_EXAMPLES) + "/Shapes.pas";

    testing::RecordingErrorBox errors;
    testing::ScriptedQuestionBox questions;
    testing::ScriptedOpenDialog openFiles;
    testing::ScriptedSaveDialog saveFile;
    testing::RecordingHelpViewer help;
    StartupConfig config;
    config.ExecutablePath = QFile::encodeName(home.filePath("zandrel")).toStdString();
    config.SettingsFile = QFile::encodeName(home.filePath("zandrel.INI")).toStdString();
    config.DictionaryFile = QFile::encodeName(home.filePath("words.lst")).toStdString();
    config.Arguments = {example};
    TMainForm form(config, MainFormServices{errors, questions, openFiles, saveFile, help});
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;

    // The example and its normalized form side by side; nothing is written
    // into the source tree.
    form.FormatOptions.Autoclose = false;
    form.FormatOptions.Autosave = false;
    form.sbGoClick();
    form.WindowTileItemClick();
    form.DisplayHint(QStringLiteral("Normalize the source"));
    bool ok = Save(form, "main-window.png");

    // What the run changed, moved on to its second change.
    form.miViewChangesClick();
    form.formChanges->resize(760, 520);
    form.formChanges->NextChange();
    form.formChanges->NextChange();
    ok = Save(*form.formChanges, "changes-view.png") && ok;
    form.formChanges->hide();

    QMenu* file = form.Menus->Menu("File1");
    file->popup(form.mapToGlobal(form.Menus->MainMenu1->actionGeometry(file->menuAction()).bottomLeft()));
    file->setActiveAction(form.Menus->Action("miOpen"));
    ok = Save(*file, "file-menu.png") && ok;
    file->close();

    TAboutBox about(&form);
    about.show();
    ok = Save(about, "about-box.png") && ok;
    about.close();

    QFileDialog dialog(&form);
    TQtOpenDialog::Configure(dialog, OpenSourcesRequest());
    dialog.setDirectory(QString::fromStdString(ZANDREL_EXAMPLES));
    dialog.resize(640, 420);
    dialog.show();
    ok = Save(dialog, "open-dialog.png") && ok;
    dialog.close();

    QFileDialog saveDialog(&form);
    TQtSaveDialog::Configure(saveDialog, SaveResultRequest(std::string(ZANDREL_EXAMPLES) + "/Shapes.new"));
    saveDialog.resize(640, 420);
    saveDialog.show();
    ok = Save(saveDialog, "save-as-dialog.png") && ok;
    saveDialog.close();

    const auto box = TQtErrorBox::CreateBox(&form, "File not found");
    box->show();
    ok = Save(*box, "error-box.png") && ok;
    box->close();

    THelpWindow helpWindow;
    helpWindow.SetTopics(ReadHelpTopics(ReadWholeFile(ZANDREL_HELP_FILE)));
    helpWindow.ShowTopic(1);
    helpWindow.show();
    ok = Save(helpWindow, "help-window.png") && ok;

    return ok && errors.Shown.empty() ? 0 : 1;
}
