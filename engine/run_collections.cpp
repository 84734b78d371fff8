// What a run collects besides its output: the unit names of uses clauses and
// the warnings with their line numbers.
#include "engine/format_run.h"

namespace zandrel {

void UsesHandler(FormatRun& run, int keyword) {
    // A unit's name in the dictionary's spelling, which its uses clause may
    // not show.
    const RunState& state = run.State;
    if (keyword == 0)
        run.Lists.UsedUnits.AddIfMissing(state.WordDeclared && !state.DeclaredSpelling.empty()
                                              ? state.DeclaredSpelling
                                              : state.CurrentWord.View());
}

void AddRunWarning(FormatRun& run, std::string_view message) {
    std::string entry(message);
    entry += ". Line ";
    entry += std::to_string(run.State.LineIndex + 1);
    run.Lists.RunWarnings.Add(std::move(entry));
}

}  // namespace zandrel
