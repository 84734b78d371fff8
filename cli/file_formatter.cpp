#include "cli/file_formatter.h"

namespace zandrel::cli {

FormatOutcome FormatSource(const std::vector<std::string>& source, const TFormatOptions& options,
                           SpellingSource& spellings, bool singlePass) {
    FormatOutcome outcome;
    TStringList output;
    TStringList warnings;
    UsedUnitList units;
    const VectorLineSource input(source);
    NormalizeSource(input, EngineLists{output, spellings, units, warnings, &outcome.Spellings}, options);
    outcome.Output = output.Items();
    outcome.Warnings = warnings.Items();
    outcome.UsedUnits = units.Names();

    // A run can change its own output (a blank rule seeing the blank that the
    // previous run put there), so the result is formatted again until it
    // stands still.
    for (int run = 2; !singlePass && run <= kMaxRuns; ++run) {
        UsedUnitList rerunUnits;
        std::vector<SpellingUse> rerunSpellings;
        NormalizeSource(VectorLineSource(outcome.Output),
                        EngineLists{output, spellings, rerunUnits, warnings, &rerunSpellings}, options);
        const bool same = output.Items() == outcome.Output;
        outcome.Output = output.Items();
        outcome.Spellings = std::move(rerunSpellings);
        outcome.Settled = same;
        if (same) break;
        outcome.Runs = run;
    }
    outcome.Verification = VerifyResult(input, outcome.Output);
    return outcome;
}

}  // namespace zandrel::cli
