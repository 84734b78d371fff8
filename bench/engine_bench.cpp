// Engine throughput on the Free Pascal sources. Prints, in one run: the rate
// for the whole corpus with one shared dictionary, the rate for a tenth of
// it, and a plain byte-classifying loop over the same text as the floor.
#include <chrono>
#include <cstdio>

#include "bench/corpus.h"
#include "engine/normalizer.h"

namespace {

using Clock = std::chrono::steady_clock;
using zandrel::bench::CorpusFile;

struct Figures {
    double Seconds = 0;
    std::size_t Bytes = 0;
    std::size_t Lines = 0;
};

Figures FormatAll(const std::vector<CorpusFile>& corpus, std::size_t stride, bool correctIdentifiers = true) {
    zandrel::IdentifierDictionary dictionary;
    zandrel::UsedUnitList usedUnits;
    zandrel::TStringList output, warnings;
    zandrel::TFormatOptions options = zandrel::DefaultOptions();
    options.CorrectIdentifiers = correctIdentifiers;
    Figures figures;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < corpus.size(); i += stride) {
        zandrel::VectorLineSource source(corpus[i].Lines);
        zandrel::NormalizeSource(source, {output, dictionary, usedUnits, warnings}, options);
        figures.Bytes += corpus[i].Bytes;
        figures.Lines += corpus[i].Lines.size();
    }
    figures.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  dictionary entries: %zu\n", dictionary.Count());
    return figures;
}

// Reads every byte once and classifies it: the least any formatter must do.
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
    figures.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  (classified %zu blanks)\n", classes[0]);
    return figures;
}

void Print(const char* what, const Figures& f) {
    std::printf("%-34s %8.1f MB/s %10.0f lines/s  (%zu lines, %.2f s)\n", what, f.Bytes / f.Seconds / 1e6,
                f.Lines / f.Seconds, f.Lines, f.Seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : zandrel::bench::kCorpusRoot;
    const auto corpus = zandrel::bench::LoadCorpus(root);
    if (corpus.empty()) {
        std::fprintf(stderr, "engine_bench: no sources below %s\n", root.c_str());
        return 1;
    }
    std::printf("corpus: %zu files below %s\n", corpus.size(), root.c_str());
    FormatAll(corpus, 10);  // warm-up
    const Figures tenth = FormatAll(corpus, 10);
    const Figures whole = FormatAll(corpus, 1);
    const Figures floor = FloorLoop(corpus);
    const Figures tenthPlain = FormatAll(corpus, 10, false);
    const Figures wholePlain = FormatAll(corpus, 1, false);
    Print("engine, a tenth of the corpus", tenth);
    Print("engine, whole corpus, one dictionary", whole);
    Print("floor: read and classify bytes", floor);
    const double wholeRate = whole.Lines / whole.Seconds;
    const double tenthRate = tenth.Lines / tenth.Seconds;
    std::printf("whole / tenth rate: %.2f (the dictionary's size must not slow a line down)\n", wholeRate / tenthRate);
    std::printf("the same without identifier correction: %.2f (the files' own mix)\n",
                (wholePlain.Lines / wholePlain.Seconds) / (tenthPlain.Lines / tenthPlain.Seconds));
    std::printf("engine / floor speed: %.3f\n", (whole.Bytes / whole.Seconds) / (floor.Bytes / floor.Seconds));
    return 0;
}
