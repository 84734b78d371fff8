// Where a failed command's message goes. The program shows a message box;
// tests put a recorder in its place so that nothing waits for a click.
#pragma once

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

class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // message is shown as ErrorBoxText(message).
    virtual void ShowError(const std::string& message) = 0;
    void ShowException(const std::exception& error) {
        const auto* own = dynamic_cast<const Exception*>(&error);
        ShowError(own != nullptr ? own->Message() : std::string(error.what()));
    }
};

}  // namespace zandrel
