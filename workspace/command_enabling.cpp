#include "workspace/command_enabling.h"

#include "workspace/document_caption.h"

namespace zandrel {

CommandStates ComputeCommandStates(int documentCount, std::string_view activeCaption, bool activeHasSource,
                                   bool replace, int warningsLogCount) {
    const bool any = documentCount > 0;
    const DocumentKind kind = any ? KindOfCaption(activeCaption) : DocumentKind::None;
    CommandStates states;
    states.Run = kind == DocumentKind::Input;
    states.Save = kind == DocumentKind::Output;
    states.Changes = states.Save && activeHasSource;
    states.CloseAndArrange = any;
    states.Warnings = warningsLogCount > 0;
    states.ReplacePressed = replace;
    return states;
}

}  // namespace zandrel
