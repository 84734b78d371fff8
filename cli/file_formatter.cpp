#include "cli/file_formatter.h"

#include <utility>

#include "cli/line_list_view.h"

namespace zandrel::cli {

FileFormatter::FileFormatter(const TFormatOptions& options, bool singlePass, SpellingUses uses)
    : options_(options), singlePass_(singlePass), notesSpellings_(uses == SpellingUses::Noted) {}

void FileFormatter::Format(const LineSource& source, SpellingSource& spellings, FormatOutcome& outcome) {
    UsedUnitList units;
    outcome.Spellings.clear();
    // The runs write into the formatter's list and the outcome's by turns,
    // the first into the formatter's: the result stands in the outcome's list
    // as it is written, and each list keeps its memory for the next file.
    TStringList* const results[2] = {&firstRun_, &outcome.Output};
    // Only the last run's uses are kept: the first run notes them only when
    // no run follows it.
    std::vector<SpellingUse>* const firstUses = notesSpellings_ && singlePass_ ? &outcome.Spellings : nullptr;
    std::vector<SpellingUse>* const rerunUses = notesSpellings_ ? &rerunSpellings_ : nullptr;
    NormalizeSource(source, EngineLists{*results[0], spellings, units, outcome.Warnings, firstUses}, options_);
    outcome.UsedUnits = units.Names();
    outcome.Runs = 1;
    outcome.Settled = true;

    // A run can change its own output (a blank rule seeing the blank that the
    // previous run put there), so the result is formatted again until it
    // stands still.
    int last = 0;  // the list holding the latest result
    bool same = false;
    for (int run = 2; !singlePass_ && run <= kMaxRuns; ++run) {
        UsedUnitList rerunUnits;
        rerunSpellings_.clear();
        TStringList& next = *results[1 - last];
        NormalizeSource(LineListView(*results[last]),
                        EngineLists{next, spellings, rerunUnits, rerunWarnings_, rerunUses}, options_);
        same = next == *results[last];
        last = 1 - last;
        outcome.Spellings.swap(rerunSpellings_);
        outcome.Settled = same;
        if (same) break;
        outcome.Runs = run;
    }
    // Two equal results leave the outcome's list holding the result,
    // whichever of them was written last.
    if (last == 0 && !same) std::swap(firstRun_, outcome.Output);
    outcome.Verification = VerifyResult(source, outcome.Output);
}

void FileFormatter::ReleaseMemory() {
    firstRun_ = TStringList();
    rerunWarnings_ = TStringList();
    rerunSpellings_ = std::vector<SpellingUse>();
}

FormatOutcome FormatSource(const std::vector<std::string>& source, const TFormatOptions& options,
                           SpellingSource& spellings, bool singlePass) {
    FileFormatter formatter(options, singlePass, SpellingUses::Noted);
    FormatOutcome outcome;
    formatter.Format(LineListView(source), spellings, outcome);
    return outcome;
}

}  // namespace zandrel::cli
