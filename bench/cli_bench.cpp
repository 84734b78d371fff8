// zandrel-fmt over the Free Pascal sources as a user runs it, each figure
// beside the one it is judged against, measured in the same run (medians of
// runs taken by turns, so that a busy spell of the machine falls on both):
//  - a check of an already formatted tree on one thread, beside one run
//    per file (--single-pass): a file whose first result is its source is
//    not formatted again;
//  - the peak memory of a check on every core and on one, and of one very
//    long file beside its size;
//  - the results on every core, byte for byte those on one;
//  - a check of the unchanged formatted tree with a warm --cache, beside cat
//    of the same files.
// Usage: cli_bench [CORPUS]; it works in a directory of its own under /tmp.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bench/child_process.h"
#include "bench/corpus.h"
#include "cli/source_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr std::size_t kLongFileBytes = std::size_t{100} << 20;

using Outcome = zandrel::bench::ChildRun;

// Runs argv with its standard output into outPath (or nowhere) and the
// cache in cacheHome.
Outcome RunProcess(const std::vector<std::string>& argv, const std::string& cacheHome,
                   const std::string& outPath = "/dev/null") {
    return zandrel::bench::RunChild(argv, "/dev/null", outPath, "XDG_CACHE_HOME", cacheHome);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each measure once a round, kRuns rounds; the median of each.
template <typename... Measures>
std::vector<double> MediansByTurns(Measures... measures) {
    std::vector<std::vector<double>> times(sizeof...(measures));
    for (int run = 0; run < kRuns; ++run) {
        std::size_t i = 0;
        ((times[i++].push_back(measures())), ...);
    }
    std::vector<double> medians;
    for (const auto& t : times) medians.push_back(Median(t));
    return medians;
}

// cat of the files, a thousand at a time: what reading the tree costs.
double CatSeconds(const std::vector<std::string>& files, const std::string& cacheHome) {
    double seconds = 0;
    for (std::size_t first = 0; first < files.size(); first += 1000) {
        std::vector<std::string> argv = {"/bin/cat"};
        for (std::size_t i = first; i < std::min(files.size(), first + 1000); ++i) argv.push_back(files[i]);
        seconds += RunProcess(argv, cacheHome).Seconds;
    }
    return seconds;
}

bool SameFiles(const std::string& a, const std::string& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), {}, std::istreambuf_iterator<char>(y), {});
}

void WriteLongFile(const std::string& corpus, const std::string& path) {
    const auto files = zandrel::cli::FindSourceFiles(corpus);
    const std::string* largest = nullptr;
    std::uintmax_t size = 0;
    for (const std::string& file : files) {
        std::error_code error;
        const auto bytes = fs::file_size(file, error);
        if (!error && bytes > size && bytes < (std::uintmax_t{2} << 20)) size = bytes, largest = &file;
    }
    std::ifstream in(*largest, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < kLongFileBytes; written += text.size()) out << text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string corpus = argc > 1 ? argv[1] : zandrel::bench::kCorpusRoot;
    const std::string fmt = ZANDREL_FMT;
    const fs::path work = fs::temp_directory_path() / ("zandrel-cli-bench-" + std::to_string(getpid()));
    const fs::path tree = work / "formatted";
    const std::string cacheHome = (work / "cache").string();
    fs::create_directories(work);
    fs::copy(corpus, tree, fs::copy_options::recursive);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::string jobs = std::to_string(cores);
    RunProcess({fmt, "-q", "--dictionary", "/dev/null", "--in-place", "--no-backup", tree.string()}, cacheHome);
    const std::vector<std::string> files = zandrel::cli::FindSourceFiles(tree.string());
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("build: %s\ncorpus: %zu files below %s, formatted in place into %s\n", ZANDREL_BENCH_BUILD,
                files.size(), corpus.c_str(), tree.string().c_str());
    std::printf("load average: %.1f on %u cores\n\n", load[0], cores);

    auto check = [&](const std::string& root, const std::string& j, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {fmt, "-q", "--dictionary", "/dev/null", "--check", "-j", j};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(root);
        return RunProcess(args, cacheHome);
    };

    // A formatted file is done after one run.
    const std::vector<double> once = MediansByTurns([&] { return check(tree.string(), "1").Seconds; },
                                                    [&] { return check(tree.string(), "1", {"--single-pass"}).Seconds; });
    std::printf("check of the formatted tree, -j 1:       %6.2f s\n", once[0]);
    std::printf("  one run per file (--single-pass):     %6.2f s   ratio %.2f (1.00: no file runs twice)\n\n", once[1],
                once[0] / once[1]);

    // Memory.
    const Outcome all = check(corpus, jobs);
    const Outcome one = check(corpus, "1");
    const std::string longFile = (work / "long.pas").string();
    WriteLongFile(corpus, longFile);
    const Outcome longCheck = check(longFile, "1");
    const double longMegabytes = static_cast<double>(fs::file_size(longFile)) / (1 << 20);
    std::printf("peak memory of a check of the corpus, -j %u: %6.0f MB\n", cores, all.PeakMegabytes);
    std::printf("peak memory of a check of the corpus, -j 1:  %6.0f MB\n", one.PeakMegabytes);
    std::printf("peak memory of a check of one %.0f MB file:  %6.0f MB   ratio %.2f to its size\n\n", longMegabytes,
                longCheck.PeakMegabytes, longCheck.PeakMegabytes / longMegabytes);

    // The same bytes however many files are formatted at a time.
    const std::string oneOut = (work / "one.txt").string();
    const std::string allOut = (work / "all.txt").string();
    RunProcess({fmt, "-q", "--dictionary", "/dev/null", "--stdout", "-j", "1", corpus}, cacheHome, oneOut);
    RunProcess({fmt, "-q", "--dictionary", "/dev/null", "--stdout", "-j", jobs, corpus}, cacheHome, allOut);
    std::printf("results of -j %u byte for byte those of -j 1: %s\n\n", cores, SameFiles(oneOut, allOut) ? "yes" : "NO");

    // A warm cache.
    check(tree.string(), jobs, {"--cache"});
    const std::vector<double> cached = MediansByTurns([&] { return check(tree.string(), jobs, {"--cache"}).Seconds; },
                                                      [&] { return CatSeconds(files, cacheHome); });
    std::printf("check of the unchanged tree, warm --cache: %6.2f s\n", cached[0]);
    std::printf("  cat of the same files:                  %6.2f s   ratio %.2f\n", cached[1], cached[0] / cached[1]);

    fs::remove_all(work);
    return 0;
}
