// The desktop program's Run against the engine alone, on the largest file of
// the Free Pascal sources: the run (progress bar, events let through, the
// check against the source, writing the result, the output window) should
// cost at most half again the engine's own time, and the window should go
// on receiving events while it works.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench/corpus.h"
#include "cli/source_files.h"
#include "engine/normalizer.h"
#include "engine/verification.h"
#include "platform/error_box.h"
#include "platform/help_viewer.h"
#include "platform/open_dialog.h"
#include "platform/question_box.h"
#include "platform/save_dialog.h"
#include "results/result_file.h"
#include "textview/line_store.h"
#include "workspace/main_form.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct PrintingErrorBox : zandrel::ErrorBox {
    void ShowError(const std::string& message) override { std::fprintf(stderr, "error box: %s\n", message.c_str()); }
};
struct NoOpenDialog : zandrel::OpenDialog {
    std::vector<std::string> Execute(const zandrel::OpenDialogRequest&) override { return {}; }
};
struct NoSaveDialog : zandrel::SaveDialog {
    std::string Execute(const zandrel::SaveDialogRequest&) override { return {}; }
};
struct NoHelp : zandrel::HelpViewer {
    void ShowContext(int) override {}
    void Quit() override {}
};

struct NoQuestions : zandrel::QuestionBox {
    zandrel::TAnswer AskYesNoCancel(const std::string&) override { return zandrel::TAnswer::No; }
};

std::string LargestSource(const std::string& root) {
    std::string largest;
    std::uintmax_t largestSize = 0;
    for (const std::string& path : zandrel::cli::FindSourceFiles(root)) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!error && size > largestSize) {
            largestSize = size;
            largest = path;
        }
    }
    return largest;
}

struct Figures {
    double Engine = 0;  // the engine alone, with a dictionary of its own
    double Check = 0;   // the result checked against the source
    double Write = 0;   // the result written to a file
};

Figures MeasureParts(const zandrel::TBigTextStore& input, const std::string& resultPath) {
    zandrel::IdentifierDictionary dictionary;
    zandrel::UsedUnitList usedUnits;
    zandrel::TStringList output, warnings;
    Figures figures;
    auto start = Clock::now();
    zandrel::NormalizeSource(input, {output, dictionary, usedUnits, warnings}, zandrel::DefaultOptions());
    figures.Engine = MillisecondsSince(start);
    start = Clock::now();
    zandrel::VerifyResult(input, output.Items());
    figures.Check = MillisecondsSince(start);
    start = Clock::now();
    zandrel::PendingResultFile(zandrel::JoinLines(output), {resultPath, false, std::nullopt}).Commit();
    figures.Write = MillisecondsSince(start);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string root = argc > 1 ? argv[1] : zandrel::bench::kCorpusRoot;
    const std::string source = LargestSource(root);
    if (source.empty()) {
        std::fprintf(stderr, "run_bench: no sources below %s\n", root.c_str());
        return 1;
    }

    // The program in a directory of its own, with default preferences: the
    // result is written beside the copy and the input window closes.
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return QFile::encodeName(dir.filePath(name)).toStdString(); };
    QFile::copy(QFile::decodeName(QByteArray::fromStdString(source)), dir.filePath("largest.pas"));
    QFile words(dir.filePath("words.lst"));
    words.open(QIODevice::WriteOnly);
    words.close();
    zandrel::StartupConfig config;
    config.ExecutablePath = path("zandrel");
    config.SettingsFile = path("zandrel.INI");
    config.DictionaryFile = path("words.lst");
    PrintingErrorBox errors;
    NoOpenDialog openFiles;
    NoSaveDialog saveFile;
    NoHelp help;
    NoQuestions questions;
    zandrel::TMainForm form(config, zandrel::MainFormServices{errors, questions, openFiles, saveFile, help});
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();

    zandrel::TBigTextStore lines;
    lines.LoadFromFile(path("largest.pas"));
    MeasureParts(lines, path("parts.new"));  // warm-up

    // A timer that wants to fire every millisecond: the longest wait between
    // its firings is how long the window went without events.
    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (sinceTick.isValid()) longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.start();
    });

    // Each round times the engine alone and then a Run; the ratio of the two
    // within a round is the figure that matters, and its median the least
    // disturbed by other work on the machine.
    constexpr int kRounds = 9;
    std::vector<double> ratios;
    Figures best{1e30, 1e30, 1e30};
    double run = 1e30;
    bool written = true;
    for (int round = 0; round < kRounds; ++round) {
        const Figures parts = MeasureParts(lines, path("parts.new"));
        best = {std::min(best.Engine, parts.Engine), std::min(best.Check, parts.Check),
                std::min(best.Write, parts.Write)};

        form.miCloseallClick();
        QFile::remove(dir.filePath("largest.new"));
        if (form.CreateInputWindow("IN:" + path("largest.pas"), path("largest.pas")) == nullptr) return 1;
        QApplication::processEvents();
        sinceTick.invalidate();
        ticker.start();
        const auto start = Clock::now();
        form.sbGoClick();
        const double thisRun = MillisecondsSince(start);
        ticker.stop();
        run = std::min(run, thisRun);
        ratios.push_back(thisRun / parts.Engine);
        written = written && QFile::exists(dir.filePath("largest.new"));
    }
    std::sort(ratios.begin(), ratios.end());
    const double medianRatio = ratios[ratios.size() / 2];

    std::printf("largest source: %s (%d lines)\n", source.c_str(), lines.Count());
    std::printf("engine alone:                 %9.1f ms\n", best.Engine);
    std::printf("check against the source:     %9.1f ms (alone)\n", best.Check);
    std::printf("writing the result:           %9.1f ms (alone)\n", best.Write);
    std::printf("Run in the desktop program:   %9.1f ms (all of the above, the window's share included)\n", run);
    std::printf("Run / engine, median of %d rounds: %.2f (at most 1.50)\n", kRounds, medianRatio);
    std::printf("longest time without events:  %9.1f ms\n", static_cast<double>(longestGapNs) / 1e6);
    std::printf("result written: %s\n", written ? "yes" : "no");
    return written ? 0 : 1;
}
