// The program's help viewer: reads ZANDREL.HLP on first use and shows its
// topics in a help window of this program.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/help_viewer.h"

class QWidget;

namespace zandrel {

class ErrorBox;
class THelpWindow;

class TQtHelpViewer : public HelpViewer {
public:
    // The file is looked up as FindHelpFile says.
    TQtHelpViewer(std::string executablePath, std::string dataDirectory, ErrorBox& errorBox);
    ~TQtHelpViewer() override;

    // The window the help window opens beside; it may be null.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowContext(int context) override;
    void Quit() override;
    THelpWindow* Window() const { return window_.get(); }

private:
    bool LoadTopics();

    std::string executablePath_;
    std::string dataDirectory_;
    ErrorBox& errorBox_;
    QWidget* owner_ = nullptr;
    std::unique_ptr<THelpWindow> window_;
};

}  // namespace zandrel
