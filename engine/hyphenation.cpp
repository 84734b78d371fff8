// Hyphenation: when a chosen keyword has set a pending break, the output line
// ends there and the rest of the input line continues on the next one.
#include "engine/format_run.h"

namespace zandrel {

void DecideBreak(FormatRun& run) {
    RunState& state = run.State;
    bool restIsBlank = true;
    for (std::size_t pos = state.ScanPos; pos <= state.ScanLine.size(); ++pos) {
        if (state.ScanLine[pos - 1] != ' ') {
            restIsBlank = false;
            break;
        }
    }
    if (state.Token.empty() && restIsBlank) {
        state.BreakPending = false;
        state.ScanPos = 1;
    }
}

}  // namespace zandrel
