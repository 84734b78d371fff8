// zandrel, and zandrel16 from the same file under the 16-bit profile: the
// desktop program. File names on the command line open as input windows.
#include <QApplication>

#include "platform/executable_path.h"
#include "platform/qt_error_box.h"
#include "platform/qt_help_viewer.h"
#include "platform/qt_open_dialog.h"
#include "platform/qt_question_box.h"
#include "platform/qt_save_dialog.h"
#include "workspace/main_form.h"
#include "workspace/program_icon.h"

int main(int argc, char** argv) {
    using namespace zandrel;
    // The arguments as bytes, before Qt looks at the command line.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zandrel"));
    QApplication::setWindowIcon(ProgramIcon());

    StartupConfig config = DefaultStartupConfig(ExecutablePath(argv[0]), arguments);
    TQtErrorBox errorBox;
    TQtQuestionBox questionBox;
    TQtOpenDialog openDialog;
    TQtSaveDialog saveDialog;
    TQtHelpViewer helpViewer(config.ExecutablePath, config.HelpDataDirectory, errorBox);
    TMainForm mainForm(std::move(config), MainFormServices{errorBox, questionBox, openDialog, saveDialog, helpViewer});
    errorBox.SetParent(&mainForm);
    questionBox.SetParent(&mainForm);
    openDialog.SetParent(&mainForm);
    saveDialog.SetParent(&mainForm);
    helpViewer.SetOwner(&mainForm);
    // Exit ends the program even while other top-level windows are open.
    QObject::connect(&mainForm, &TMainForm::Closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    mainForm.show();
    return application.exec();
}
