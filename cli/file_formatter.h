// Formatting one source as zandrel-fmt does: to a settled result (formatted
// again until it no longer changes), verified against the source.
#pragma once

#include <string>
#include <vector>

#include "engine/kept_lines.h"
#include "engine/normalizer.h"
#include "engine/verification.h"
#include "platform/string_list.h"

namespace zandrel::cli {

// Runs in all for a result to settle; a result still changing then is kept.
inline constexpr int kMaxRuns = 4;

struct FormatOutcome {
    TStringList Output;
    TStringList Warnings;                // of the first run, by input line
    std::vector<std::string> UsedUnits;  // in the order met
    int Runs = 1;  // runs made until the result stood still (or kMaxRuns)
    bool Settled = true;
    VerificationResult Verification;
};

// Formats one file after another, keeping the lists that the runs of a file
// fill from one file to the next, so that their memory is reused.
class FileFormatter {
public:
    FileFormatter(const TFormatOptions& options, bool singlePass);

    // Formats source into outcome, whose lists are refilled rather than made
    // anew.
    void Format(const LineSource& source, SpellingSource& spellings, FormatOutcome& outcome);
    // Only the source lines in ranges may change from now on; none given,
    // every line may. Regions marked off are kept as written either way.
    void SetLineRanges(std::vector<LineRange> ranges) { ranges_ = std::move(ranges); }
    // Gives back the memory the lists hold, after a long file that the
    // files after it would not fill again.
    void ReleaseMemory();
    // Makes room for a result of bytes in lines lines at once.
    void Reserve(std::size_t bytes, std::size_t lines) {
        firstRun_.ReserveText(bytes);
        firstRun_.Reserve(lines);
    }

private:
    // The first run, into firstRun_; it notes which lines are kept.
    void FormatFirst(const LineSource& source, SpellingSource& spellings, FormatOutcome& outcome);
    // Puts the kept source lines back in place of what the runs made of them.
    void KeepLines(const LineSource& source, FormatOutcome& outcome);

    const TFormatOptions options_;
    const bool singlePass_;
    // The first run's result, and every other one after it: the runs write
    // into this list and the outcome's by turns.
    TStringList firstRun_;
    TStringList rerunWarnings_;
    // For sources with kept lines: which, the source line of each line of
    // the latest result, and the same for the run under way.
    std::vector<LineRange> ranges_;
    std::vector<OffRegion> regions_;
    std::vector<bool> kept_;
    std::vector<std::int32_t> origins_;
    std::vector<std::int32_t> rerunOrigins_;
};

FormatOutcome FormatSource(const std::vector<std::string>& source, const TFormatOptions& options,
                           SpellingSource& spellings, bool singlePass);

}  // namespace zandrel::cli
