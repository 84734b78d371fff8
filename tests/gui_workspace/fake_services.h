// Stand-ins for the dialogs and the help viewer, so that nothing a test
// runs waits for a click.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/error_box.h"
#include "platform/help_viewer.h"
#include "platform/open_dialog.h"
#include "platform/question_box.h"
#include "platform/save_dialog.h"

namespace zandrel::testing {

struct RecordingErrorBox : ErrorBox {
    std::vector<std::string> Shown;  // as the box shows them
    void ShowError(const std::string& message) override { Shown.push_back(ErrorBoxText(message)); }
};

// Answers No unless told otherwise: a window closes as it did before anyone asked.
struct ScriptedQuestionBox : QuestionBox {
    std::vector<std::string> Asked;
    std::deque<TAnswer> Answers;
    TAnswer AskYesNoCancel(const std::string& question) override {
        Asked.push_back(question);
        if (Answers.empty()) return TAnswer::No;
        const TAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

struct ScriptedOpenDialog : OpenDialog {
    std::vector<std::string> Answer;  // empty: cancelled
    std::vector<OpenDialogRequest> Requests;
    std::vector<std::string> Execute(const OpenDialogRequest& request) override {
        Requests.push_back(request);
        return Answer;
    }
};

struct ScriptedSaveDialog : SaveDialog {
    std::string Answer;  // empty: cancelled
    std::vector<SaveDialogRequest> Requests;
    std::string Execute(const SaveDialogRequest& request) override {
        Requests.push_back(request);
        return Answer;
    }
};

struct RecordingHelpViewer : HelpViewer {
    std::vector<int> Contexts;
    int Quits = 0;
    void ShowContext(int context) override { Contexts.push_back(context); }
    void Quit() override { ++Quits; }
};

}  // namespace zandrel::testing
