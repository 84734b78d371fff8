// Where a failed command's message goes. The program shows a message box;
// tests put a recorder in its place so that nothing waits for a click.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace zandrel {

// The text an error box shows: the message followed by a full stop, unless
// it already ends with one.
inline std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (text.empty() || text.back() != '.') text += '.';
    return text;
}

class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // message is shown as ErrorBoxText(message).
    virtual void ShowError(const std::string& message) = 0;
    // The program's own exceptions carry their message as what().
    void ShowException(const std::exception& error) { ShowError(error.what()); }
};

}  // namespace zandrel
