// What the two options dialogs share: OK, Cancel and Help at the right edge,
// filling from and reading back into the options, and the run of the
// command that shows one: on OK the options are stored in memory and in the
// settings file; on Cancel, Esc or the close box nothing changes.
#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "engine/format_options.h"

class QPushButton;

namespace zandrel {

class ErrorBox;
class HelpViewer;

class TOptionsDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // Sets the controls from options.
    virtual void FillFrom(const TFormatOptions& options) = 0;
    // Sets the options the dialog shows from its controls.
    virtual void ReadInto(TFormatOptions& options) const = 0;

    // Fills the dialog from options and shows it modally over its parent;
    // the dialog is destroyed when it closes. After OK the controls are read
    // back into options and every setting is written to settingsFile; a
    // failed write is shown in errors and ends the command, with the new
    // values kept. Only after a successful write does saved run.
    void Execute(TFormatOptions& options, std::string settingsFile, ErrorBox& errors, std::function<void()> saved);

protected:
    // A dialog whose client area is size, with its buttons at the right edge
    // from buttonsTop down, 32 pixels apart; helpContext is its help topic.
    TOptionsDialog(const QString& caption, QSize size, int helpContext, int buttonsTop, HelpViewer& help,
                   QWidget* parent);

private:
    void HelpBtnClick();

    HelpViewer& help_;
    int helpContext_;
};

}  // namespace zandrel
