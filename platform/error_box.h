// Where a failed command's message goes. The program shows a message box;
// tests put a recorder in its place so that nothing waits for a click.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/exceptions.h"

namespace zandrel {

// The text an error box shows: the message followed by a full stop, unless
// it already ends with one.
inline std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}

// What the box says for a failure: the exception's message, which for the
// platform's input/output errors ("File not found") is led by the file's
// path, so that the user learns which file it was.
inline std::string MessageOf(const std::exception& error) {
    const auto* inOut = dynamic_cast<const EInOutError*>(&error);
    if (inOut == nullptr || inOut->Path().empty()) return error.what();
    return inOut->Path() + ": " + error.what();
}

class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // message is shown as ErrorBoxText(message).
    virtual void ShowError(const std::string& message) = 0;
    void ShowException(const std::exception& error) { ShowError(MessageOf(error)); }
};

}  // namespace zandrel
