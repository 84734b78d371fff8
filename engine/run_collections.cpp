// What a run collects besides its output: the unit names of uses clauses and
// the warnings with their line numbers.
#include <charconv>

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

namespace {

constexpr std::string_view kLineMark = ". Line ";

}  // namespace

void AddRunWarning(FormatRun& run, std::string_view message) {
    std::string entry(message);
    entry += kLineMark;
    entry += std::to_string(run.State.LineIndex + 1);
    run.Lists.RunWarnings.Add(std::move(entry));
}

RunWarningParts SplitRunWarning(std::string_view warning) {
    const std::size_t mark = warning.rfind(kLineMark);
    if (mark == std::string_view::npos) return {warning, 0};
    const std::string_view digits = warning.substr(mark + kLineMark.size());
    std::int32_t line = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line);
    if (error != std::errc() || end != digits.data() + digits.size() || line <= 0) return {warning, 0};
    return {warning.substr(0, mark), line};
}

}  // namespace zandrel
