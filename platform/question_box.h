// Questions the user answers before the program goes on, such as whether to
// save a result before its window closes. The program shows a message box;
// tests put scripted answers in its place so that nothing waits for a click.
#pragma once

#include <string>

namespace zandrel {

enum class TAnswer { Yes, No, Cancel };

class QuestionBox {
public:
    virtual ~QuestionBox() = default;
    // question is shown as it stands, with the buttons Yes, No and Cancel;
    // closing the box answers Cancel.
    virtual TAnswer AskYesNoCancel(const std::string& question) = 0;
};

}  // namespace zandrel
