// Which of the main window's commands are enabled, from the document
// windows and the warnings log. Commands not named here are always enabled.
#pragma once

#include <string_view>

namespace zandrel {

struct CommandStates {
    bool Run = false;              // the Run tool button: an input window is active
    bool Save = false;             // Save, Save As and the Save button: an output window is active
    bool Changes = false;          // View > Changes and its button: the active output window has its run's source
    bool CloseAndArrange = false;  // Close, Close all and the four Window commands: any document window
    bool Warnings = false;         // View > Warnings: the warnings log holds a line
    bool ReplacePressed = false;   // the Replace toggle mirrors the preference
};

// activeCaption: the caption of the active document window, empty for none;
// activeHasSource: that window holds the source its run read.
CommandStates ComputeCommandStates(int documentCount, std::string_view activeCaption, bool activeHasSource,
                                   bool replace, int warningsLogCount);

}  // namespace zandrel
