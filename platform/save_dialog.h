// Choosing the name to save under. The program asks a file dialog, which
// also asks before an existing file is overwritten; tests put a scripted
// answer in its place.
#pragma once

#include <string>

namespace zandrel {

struct SaveDialogRequest {
    // The name proposed; its folder is where the dialog opens.
    std::string FileName;
    // Pairs of description and patterns, as for the open dialog.
    std::string Filter;
    // 1 selects the first entry of Filter.
    int FilterIndex = 1;
    // Added to a typed name that has no extension.
    std::string DefaultExt;
    // Ask before a chosen file that exists is overwritten.
    bool OverwritePrompt = true;
};

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // The chosen file's full name; empty when cancelled (also when the
    // overwrite question was answered no).
    virtual std::string Execute(const SaveDialogRequest& request) = 0;
};

}  // namespace zandrel
