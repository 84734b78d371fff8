// One start of the desktop program in a directory of its own, for tests:
// the settings file, words.lst and the sources all lie there, and the
// dialogs and the help viewer are stand-ins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "fake_services.h"
#ifdef ZANDREL_16BIT
#include "workspace/box_progress_bar.h"
#else
#include <QProgressBar>
#endif
#include "platform/string_list.h"
#include "textview/big_text.h"
#include "workspace/main_form.h"
#include "workspace/mdi_child.h"

namespace zandrel::testing {

inline void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The whole file; a null array for a missing file.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Session {
    QTemporaryDir Dir;
    RecordingErrorBox Errors;
    ScriptedQuestionBox Questions;
    ScriptedOpenDialog OpenFiles;
    ScriptedSaveDialog SaveFile;
    RecordingHelpViewer Help;
    std::unique_ptr<TMainForm> Form;

    Session() { WriteFile(Dir.filePath("words.lst"), "Create\r\nTObject\r\n"); }

    std::string Path(const QString& name) const { return QFile::encodeName(Dir.filePath(name)).toStdString(); }
    std::string SettingsFile() const { return Path("zandrel.INI"); }

    TMainForm& Start(std::vector<std::string> arguments = {}) {
        StartupConfig config;
        config.ExecutablePath = Path("zandrel");
        config.SettingsFile = SettingsFile();
        config.DictionaryFile = Path("words.lst");
        config.Arguments = std::move(arguments);
        Form = std::make_unique<TMainForm>(config, MainFormServices{Errors, Questions, OpenFiles, SaveFile, Help});
        Form->show();
        return *Form;
    }
};

inline std::vector<std::string> CreationOrderCaptions(const TMainForm& form) {
    std::vector<std::string> captions;
    for (QMdiSubWindow* window : form.ClientArea->subWindowList(QMdiArea::CreationOrder)) {
        captions.push_back(qobject_cast<TMDIChild*>(window->widget())->Caption());
    }
    return captions;
}

// Every line a text view holds, as shown.
inline std::vector<std::string> ViewLines(const TBigText& view) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < view.Count(); ++i) lines.push_back(view.GetLine(i));
    return lines;
}

inline TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList list;
    for (const char* line : lines) list.Add(line);
    return list;
}

// Appends every position the main window's progress bar takes.
inline void RecordPositions(TMainProgressBar& bar, std::vector<int>& positions) {
#ifdef ZANDREL_16BIT
    QObject::connect(&bar, &TProgressBar::PositionChanged, [&positions](int value) { positions.push_back(value); });
#else
    QObject::connect(&bar, &QProgressBar::valueChanged, [&positions](int value) { positions.push_back(value); });
#endif
}

// Drags the files over the main window and drops them there, as the file
// manager does; returns whether the window took the drag.
inline bool DropFiles(TMainForm& form, const std::vector<std::string>& names) {
    QList<QUrl> urls;
    for (const std::string& name : names) urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(name))));
    QMimeData data;
    data.setUrls(urls);
    const QPoint where = form.rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    return true;
}

inline void Activate(TMainForm& form, TMDIChild* child) {
    form.ClientArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
}

}  // namespace zandrel::testing
