// Choosing files to open. The program asks a file dialog; tests put a
// scripted answer in its place.
#pragma once

#include <string>
#include <vector>

namespace zandrel {

struct OpenDialogRequest {
    // Pairs of description and patterns, all separated by "|"; the patterns
    // of one entry are separated by ";": "Pascal sources|*.pas;*.dpr".
    std::string Filter;
    // 1 selects the first entry of Filter.
    int FilterIndex = 1;
    // Added to a typed name that has no extension.
    std::string DefaultExt;
    bool MultiSelect = false;
};

class OpenDialog {
public:
    virtual ~OpenDialog() = default;
    // The chosen files' full names in the dialog's order; none when cancelled.
    virtual std::vector<std::string> Execute(const OpenDialogRequest& request) = 0;
};

}  // namespace zandrel
