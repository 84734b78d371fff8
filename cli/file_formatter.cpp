#include "cli/file_formatter.h"

#include <utility>

#include "cli/line_list_view.h"

namespace zandrel::cli {
namespace {

bool SameLines(const TStringList& lines, const LineSource& source) {
    if (lines.Count() != source.Count()) return false;
    std::string scratch;
    for (std::int32_t i = 0; i < lines.Count(); ++i)
        if (lines.Entry(static_cast<std::size_t>(i)) != source.ViewLine(i, scratch)) return false;
    return true;
}

// Makes a list the echo of another for as long as it lives: neither is
// swapped or moved while it does.
class EchoDuring {
public:
    EchoDuring(TStringList& list, const TStringList& echoed) : list_(list) { list.Echo(echoed); }
    EchoDuring(const EchoDuring&) = delete;
    EchoDuring& operator=(const EchoDuring&) = delete;
    ~EchoDuring() { list_.EndEcho(); }

private:
    TStringList& list_;
};

}  // namespace

FileFormatter::FileFormatter(const TFormatOptions& options, bool singlePass)
    : options_(options), singlePass_(singlePass) {}

void FileFormatter::Format(const LineSource& source, SpellingSource& spellings, FormatOutcome& outcome) {
    // The runs write into the formatter's list and the outcome's by turns,
    // the first into the formatter's: the result stands in the outcome's list
    // as it is written, and each list keeps its memory for the next file.
    TStringList* const results[2] = {&firstRun_, &outcome.Output};
    FormatFirst(source, spellings, outcome);
    std::vector<std::int32_t>* const rerunOrigins = kept_.empty() ? nullptr : &rerunOrigins_;
    outcome.Runs = 1;
    outcome.Settled = true;
    // A result that is its source is done: a second run would read the same
    // text against the spellings the first has just added, and the tokens
    // are the source's own. Most files of a formatted tree are.
    if (!singlePass_ && kept_.empty() && SameLines(firstRun_, source)) {
        std::swap(firstRun_, outcome.Output);
        outcome.Verification = VerificationResult{};
        return;
    }

    // A run can change its own output (a blank rule seeing the blank that the
    // previous run put there), so the result is formatted again until it
    // stands still. Each run echoes the last one's result, so that one equal
    // to it, as most are, is not stored twice: a long file's result is held
    // once.
    int last = 0;  // the list holding the latest result
    for (int run = 2; !singlePass_ && run <= kMaxRuns; ++run) {
        UsedUnitList rerunUnits;
        rerunOrigins_.clear();
        TStringList& next = *results[1 - last];
        const EchoDuring echo(next, *results[last]);
        NormalizeSource(LineListView(*results[last]),
                        EngineLists{next, spellings, rerunUnits, rerunWarnings_, rerunOrigins}, options_);
        // Each line of this result came from a line of the last, which came
        // from a source line.
        for (std::int32_t& origin : rerunOrigins_) origin = origins_[static_cast<std::size_t>(origin)];
        origins_.swap(rerunOrigins_);
        outcome.Settled = next.EchoesWhole();
        if (outcome.Settled) {
            next.Drop();
            break;
        }
        last = 1 - last;
        outcome.Runs = run;
    }
    if (last == 0) std::swap(firstRun_, outcome.Output);  // the latest result goes out
    if (!kept_.empty()) KeepLines(source, outcome);
    outcome.Verification = VerifyResult(source, outcome.Output);
}

// Where each output line came from matters only for a source with kept
// lines. The run itself finds the regions marked off, so it is made again,
// noting that, for the rare source that has some: against the words its
// first making added, it gives the same result.
void FileFormatter::FormatFirst(const LineSource& source, SpellingSource& spellings, FormatOutcome& outcome) {
    regions_.clear();
    origins_.clear();
    const bool noteOrigins = !ranges_.empty();
    UsedUnitList units;
    NormalizeSource(source,
                    EngineLists{firstRun_, spellings, units, outcome.Warnings, noteOrigins ? &origins_ : nullptr,
                                &regions_},
                    options_);
    if (!regions_.empty() && !noteOrigins) {
        units = UsedUnitList();
        NormalizeSource(source, EngineLists{firstRun_, spellings, units, outcome.Warnings, &origins_},
                        options_);
    }
    outcome.UsedUnits = units.Names();
    kept_ = KeptLines(source.Count(), ranges_, regions_);
}

void FileFormatter::KeepLines(const LineSource& source, FormatOutcome& outcome) {
    SpliceKeptLines(source, kept_, outcome.Output, origins_, firstRun_);
    std::swap(firstRun_, outcome.Output);
}

void FileFormatter::ReleaseMemory() {
    firstRun_ = TStringList();
    rerunWarnings_ = TStringList();
}

FormatOutcome FormatSource(const std::vector<std::string>& source, const TFormatOptions& options,
                           SpellingSource& spellings, bool singlePass) {
    FileFormatter formatter(options, singlePass);
    FormatOutcome outcome;
    formatter.Format(LineListView(source), spellings, outcome);
    return outcome;
}

}  // namespace zandrel::cli
