#include "cli/file_formatter.h"

#include <utility>

#include "cli/line_list_view.h"

namespace zandrel::cli {

FileFormatter::FileFormatter(const TFormatOptions& options, bool singlePass)
    : options_(options), singlePass_(singlePass) {}

void FileFormatter::Format(const LineSource& source, SpellingSource& spellings, FormatOutcome& outcome) {
    UsedUnitList units;
    outcome.Spellings.clear();
    NormalizeSource(source, EngineLists{results_[0], spellings, units, warnings_, &outcome.Spellings}, options_);
    std::swap(outcome.Warnings, warnings_);
    outcome.UsedUnits = units.Names();
    outcome.Runs = 1;
    outcome.Settled = true;

    // A run can change its own output (a blank rule seeing the blank that the
    // previous run put there), so the result is formatted again until it
    // stands still.
    int last = 0;  // the list holding the latest result
    for (int run = 2; !singlePass_ && run <= kMaxRuns; ++run) {
        UsedUnitList rerunUnits;
        rerunSpellings_.clear();
        TStringList& next = results_[1 - last];
        NormalizeSource(LineListView(results_[last]),
                        EngineLists{next, spellings, rerunUnits, rerunWarnings_, &rerunSpellings_}, options_);
        const bool same = next == results_[last];
        last = 1 - last;
        outcome.Spellings.swap(rerunSpellings_);
        outcome.Settled = same;
        if (same) break;
        outcome.Runs = run;
    }
    std::swap(outcome.Output, results_[last]);
    outcome.Verification = VerifyResult(source, LineListView(outcome.Output));
}

void FileFormatter::ReleaseMemory() {
    for (TStringList& results : results_) results = TStringList();
    warnings_ = TStringList();
    rerunWarnings_ = TStringList();
    rerunSpellings_ = std::vector<SpellingUse>();
}

FormatOutcome FormatSource(const std::vector<std::string>& source, const TFormatOptions& options,
                           SpellingSource& spellings, bool singlePass) {
    FileFormatter formatter(options, singlePass);
    FormatOutcome outcome;
    formatter.Format(LineListView(source), spellings, outcome);
    return outcome;
}

}  // namespace zandrel::cli
