// Throughput of the formatting engine on the Free Pascal sources, all in one
// run so that the ratios compare like with like on a busy machine:
//  - the engine on one thread, for the whole corpus with one shared
//    dictionary and for a tenth of it (the dictionary's size must not slow
//    a line down);
//  - the floor: a plain loop that reads every byte once and classifies it;
//  - the verification of every result, against the engine's own time;
//  - zandrel-fmt's batch of files on one thread and on every core, beside
//    what the machine itself allows: the same formatting on every core,
//    of files loaded beforehand, sharing nothing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string_view>
#include <thread>

#include <sys/resource.h>

#include "bench/corpus.h"
#include "cli/batch_formatter.h"
#include "cli/file_formatter.h"
#include "cli/line_list_view.h"
#include "cli/source_files.h"
#include "engine/normalizer.h"
#include "engine/verification.h"

namespace {

using Clock = std::chrono::steady_clock;
using zandrel::bench::CorpusFile;

struct Figures {
    double Seconds = 0;
    std::size_t Bytes = 0;
    std::size_t Lines = 0;
    double MBps() const { return Bytes / Seconds / 1e6; }
    double LinesPerSecond() const { return Lines / Seconds; }
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The processor time that every thread of the process has taken so far.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A span of work timed by the clock and by the processor time it took: the
// same work takes more processor time where the cores slow each other down.
struct Span {
    double Wall = 0;
    double Processor = 0;
};

class Stopwatch {
public:
    Span Stop() const { return Span{Since(wall_), ProcessorSeconds() - processor_}; }

private:
    Clock::time_point wall_ = Clock::now();
    double processor_ = ProcessorSeconds();
};

// The loaded lines of a file as a line source, without copying them: the
// copy would be the harness's cost, not the engine's.
using CorpusLines = zandrel::cli::LineListView<std::vector<std::string>>;

// Each file's result as a run leaves it, and as zandrel-fmt checks it: a
// string list.
using Results = std::vector<zandrel::TStringList>;

// Formats every stride-th file; keeps the results when asked.
Figures FormatAll(const std::vector<CorpusFile>& corpus, std::size_t stride, bool correctIdentifiers,
                  Results* results = nullptr) {
    zandrel::IdentifierDictionary dictionary;
    zandrel::UsedUnitList usedUnits;
    zandrel::TStringList output, warnings;
    zandrel::TFormatOptions options = zandrel::DefaultOptions();
    options.CorrectIdentifiers = correctIdentifiers;
    Figures figures;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < corpus.size(); i += stride) {
        const CorpusLines source(corpus[i].Lines);
        zandrel::NormalizeSource(source, {output, dictionary, usedUnits, warnings}, options);
        if (results) results->push_back(output);
        figures.Bytes += corpus[i].Bytes;
        figures.Lines += corpus[i].Lines.size();
    }
    figures.Seconds = Since(start);
    return figures;
}

// The best of a few runs: the machine is shared, and the least disturbed run
// is the one that tells. Each figure of a ratio takes as many runs, so that
// neither side of it is more likely to have met a quiet moment.
constexpr int kRuns = 5;

// Keeps in best the faster of it and next; a best with no run yet has no time.
void KeepFaster(Figures& best, const Figures& next) {
    if (best.Seconds == 0 || next.Seconds < best.Seconds) best = next;
}

template <typename Measure>
Figures Best(int runs, Measure measure) {
    Figures best;
    for (int i = 0; i < runs; ++i) KeepFaster(best, measure());
    return best;
}

Figures FloorLoop(const std::vector<CorpusFile>& corpus) {
    Figures figures;
    std::size_t classes[4] = {};
    const auto start = Clock::now();
    for (const CorpusFile& file : corpus) {
        for (const std::string& line : file.Lines) {
            for (const char c : line) {
                const auto u = static_cast<unsigned char>(c);
                ++classes[(u == ' ') ? 0 : (u < 'A') ? 1 : (u < 128) ? 2 : 3];
            }
        }
        figures.Bytes += file.Bytes;
        figures.Lines += file.Lines.size();
    }
    figures.Seconds = Since(start);
    if (classes[0] == 0) std::printf("(no blanks at all?)\n");
    return figures;
}

// refused is set to the number of results the check refuses.
Figures Verification(const std::vector<CorpusFile>& corpus, const Results& results, std::size_t& refused) {
    Figures figures;
    refused = 0;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const CorpusLines source(corpus[i].Lines);
        if (!zandrel::VerifyResult(source, results[i]).Same) ++refused;
        figures.Bytes += corpus[i].Bytes;
        figures.Lines += corpus[i].Lines.size();
    }
    figures.Seconds = Since(start);
    return figures;
}

// The check of results equal to their sources, as formatting formatted
// text mostly gives: with the check's shortcut for them, or reading every
// token as it does for any other result.
Figures SettledVerification(const Results& results, bool shortcut) {
    Figures figures;
    std::size_t refused = 0;
    const auto start = Clock::now();
    for (const zandrel::TStringList& result : results) {
        const zandrel::cli::LineListView<zandrel::TStringList> source(result);
        const auto verdict = shortcut ? zandrel::VerifyResult(source, result) : zandrel::VerifyTokens(source, result);
        refused += verdict.Same ? 0 : 1;
        figures.Lines += static_cast<std::size_t>(result.Count());
        for (const std::string_view line : result) figures.Bytes += line.size() + 1;
    }
    figures.Seconds = Since(start);
    if (refused != 0) std::printf("(%zu results differ from themselves?)\n", refused);
    return figures;
}

// A whole zandrel-fmt batch, files read from the (cached) disk, each
// formatted to its settled result and verified; nothing written.
Span Batch(const std::vector<std::string>& paths, unsigned jobs) {
    zandrel::IdentifierDictionary dictionary;
    zandrel::cli::BatchFormatter formatter(zandrel::DefaultOptions(), false, jobs, dictionary, nullptr);
    // As zandrel-fmt --check makes it: each result compared with its source
    // where it was formatted, and only the verdict kept; nothing reads the
    // dictionary after the batch, so a parallel one does not add to it the
    // words its files brought.
    formatter.SetDictionaryNeededAfter(false);
    formatter.SetPrepare([](zandrel::cli::FileWork& file) {
        zandrel::cli::MakeResult(file, zandrel::cli::EolMode::Keep, zandrel::cli::OutputMode::Check);
        zandrel::cli::KeepOnlyWhatDeliveryReads(file, zandrel::cli::OutputMode::Check);
    });
    const Stopwatch stopwatch;
    formatter.FormatAll(paths, [](zandrel::cli::FileWork&) {});
    return stopwatch.Stop();
}

unsigned Cores() { return std::max(1u, std::thread::hardware_concurrency()); }

// The work on one thread and on every core, the quickest of kRuns each,
// taken by turns: one disturbed parallel run would otherwise decide the
// speed-up.
struct Timings {
    Span One;
    Span All;
    double SpeedUp() const { return One.Wall / All.Wall; }
    double ProcessorGrowth() const { return All.Processor / One.Processor; }
};

// As for Figures: a best with no run yet has no time.
void KeepFaster(Span& best, const Span& next) {
    if (best.Wall == 0 || next.Wall < best.Wall) best = next;
}

template <typename Measure>
Timings OneAndAll(Measure measure) {
    Timings best;
    for (int run = 0; run < kRuns; ++run) {
        KeepFaster(best.One, measure(1u));
        KeepFaster(best.All, measure(Cores()));
    }
    return best;
}

void PrintSpeedUp(const Timings& t) {
    std::printf("  speed-up %.2f = %.2f x cores; processor time on every core %.2f x that on one\n", t.SpeedUp(),
                t.SpeedUp() / Cores(), t.ProcessorGrowth());
}

// The batch on one thread and on every core, and the speed-up.
void PrintBatches(const std::string& root) {
    const auto paths = zandrel::cli::FindSourceFiles(root);
    Batch(paths, Cores());  // warm the page cache
    const Timings t = OneAndAll([&](unsigned jobs) { return Batch(paths, jobs); });
    std::printf("zandrel-fmt batch (settled, verified): -j 1 %.2f s, -j %u %.2f s\n", t.One.Wall, Cores(),
                t.All.Wall);
    PrintSpeedUp(t);
}

// The batch's formatting (each file settled and verified) on threads at
// once, each with a dictionary of its own, on the loaded files, sharing
// nothing but the number of the next file to take: the speed-up no batch
// can pass on this machine, whose cores slow each other down (shared caches,
// memory, and on a virtual machine the host's own sharing).
// The longest files go first, so that none is left running alone at the end.
Span IndependentFormatters(const std::vector<CorpusFile>& corpus, unsigned threads) {
    std::vector<std::size_t> order(corpus.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return corpus[a].Bytes > corpus[b].Bytes; });
    std::atomic<std::size_t> next{0};
    const Stopwatch stopwatch;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            zandrel::IdentifierDictionary dictionary;
            zandrel::cli::FileFormatter formatter(zandrel::DefaultOptions(), false);
            zandrel::cli::FormatOutcome outcome;
            for (std::size_t i = next++; i < order.size(); i = next++)
                formatter.Format(CorpusLines(corpus[order[i]].Lines), dictionary, outcome);
        });
    }
    for (std::thread& worker : workers) worker.join();
    return stopwatch.Stop();
}

void PrintIndependentFormatters(const std::vector<CorpusFile>& corpus) {
    const Timings t = OneAndAll([&](unsigned threads) { return IndependentFormatters(corpus, threads); });
    std::printf("the machine's own limit, the same formatting of the loaded files sharing nothing:\n");
    PrintSpeedUp(t);
}

void Print(const char* what, const Figures& f) {
    std::printf("%-40s %8.1f MB/s %10.0f lines/s  (%.2f s)\n", what, f.MBps(), f.LinesPerSecond(), f.Seconds);
}

}  // namespace

int main(int argc, char** argv) {
    // "--engine-only" runs nothing but the engine, several times,
    // "--verification-only" the verification of its results, and
    // "--batch-only" the batches: runs to look at under a profiler.
    const std::string_view mode = argc > 1 ? std::string_view(argv[1]) : std::string_view();
    const bool engineOnly = mode == "--engine-only";
    const bool verificationOnly = mode == "--verification-only";
    const bool batchOnly = mode == "--batch-only";
    if (engineOnly || verificationOnly || batchOnly) --argc, ++argv;
    const std::string root = argc > 1 ? argv[1] : zandrel::bench::kCorpusRoot;
    if (batchOnly) {
        PrintBatches(root);
        return 0;
    }
    const auto corpus = zandrel::bench::LoadCorpus(root);
    if (corpus.empty()) {
        std::fprintf(stderr, "engine_bench: no sources below %s\n", root.c_str());
        return 1;
    }
    if (engineOnly) {
        Print("engine, whole corpus, one dictionary", Best(kRuns, [&] { return FormatAll(corpus, 1, true); }));
        return 0;
    }
    if (verificationOnly) {
        Results results;
        (void)FormatAll(corpus, 1, true, &results);
        std::size_t refused = 0;
        Print("verification of every result", Best(kRuns, [&] { return Verification(corpus, results, refused); }));
        std::printf("(%zu results refused by the check)\n", refused);
        return 0;
    }
    std::size_t bytes = 0, lines = 0;
    for (const auto& file : corpus) bytes += file.Bytes, lines += file.Lines.size();
    std::printf("build: %s\n", ZANDREL_BENCH_BUILD);
    std::printf("corpus: %zu files, %zu lines, %.1f MB below %s\n\n", corpus.size(), lines, bytes / 1e6, root.c_str());

    (void)FormatAll(corpus, 1, true);  // the warm-up
    // Rounds, each of which measures every figure once: a quiet or a busy
    // spell of the machine falls on all of them alike, and each figure is
    // the best of its rounds. The results to verify are held only for their
    // verification: millions of lines held on the heap would change how the
    // engine's own allocations lie in memory.
    Figures wholeBest, tenth, floor, verify, settled, settledTokens;
    std::size_t refused = 0;
    for (int round = 0; round < kRuns; ++round) {
        KeepFaster(wholeBest, FormatAll(corpus, 1, true));
        KeepFaster(tenth, FormatAll(corpus, 10, true));
        KeepFaster(floor, FloorLoop(corpus));
        Results results;
        (void)FormatAll(corpus, 1, true, &results);
        KeepFaster(verify, Verification(corpus, results, refused));
        KeepFaster(settled, SettledVerification(results, true));
        KeepFaster(settledTokens, SettledVerification(results, false));
    }
    std::printf("(%zu results refused by the check)\n", refused);

    Print("engine, whole corpus, one dictionary", wholeBest);
    Print("engine, a tenth of the corpus", tenth);
    Print("floor: read and classify every byte", floor);
    Print("verification of every result", verify);
    Print("verification, results equal to sources", settled);
    Print("  the same reading every token", settledTokens);
    std::printf("\nwhole / tenth rate:        %.2f  (the dictionary's size must not slow lines down)\n",
                wholeBest.LinesPerSecond() / tenth.LinesPerSecond());
    std::printf("engine / floor speed:      %.3f\n", wholeBest.MBps() / floor.MBps());
    std::printf("verification / engine time: %.3f\n", verify.Seconds / wholeBest.Seconds);
    std::printf("results equal to sources, every token / shortcut time: %.1f\n",
                settledTokens.Seconds / settled.Seconds);

    std::printf("\n");
    PrintBatches(root);
    PrintIndependentFormatters(corpus);
    return 0;
}
