// The two layouts side by side on hand-formatted code: how much of each tree
// of the Free Pascal sources comes back as its authors wrote it, and how
// long the modern layout takes against the classic one.
//
// Agreement: each result's lines are paired with the source's by their
// content (blanks and letter case ignored); of the non-empty source lines,
// the share whose indentation is unchanged and the share that come back
// identical. Options: step 2, identifier correction off, the defaults
// otherwise.
//
//   layout_bench                    the table of trees below, and the speed
//   layout_bench [--indent-begin] [--files] TREE...
//                                   the given trees (--files: the figures of
//                                   each file, worst first)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/corpus.h"
#include "cli/file_formatter.h"
#include "cli/line_list_view.h"
#include "engine/normalizer.h"
#include "textview/blanks.h"

namespace {

using zandrel::TFormatOptions;
using zandrel::TLayout;
using zandrel::bench::CorpusFile;

struct Agreement {
    std::size_t Lines = 0;
    std::size_t SameIndent = 0;
    std::size_t Identical = 0;
    std::size_t Unpaired = 0;  // source lines no result line could be paired with
    void Add(const Agreement& other) {
        Lines += other.Lines;
        SameIndent += other.SameIndent;
        Identical += other.Identical;
        Unpaired += other.Unpaired;
    }
    double IndentShare() const { return Lines == 0 ? 100.0 : 100.0 * SameIndent / Lines; }
    double IdenticalShare() const { return Lines == 0 ? 100.0 : 100.0 * Identical / Lines; }
};

// A line's text without blanks and in lower case: what pairs the lines.
std::string Content(std::string_view line) {
    std::string content;
    content.reserve(line.size());
    for (const char c : line)
        if (!zandrel::IsBlank(c) && c != '\r' && c != '\n') content.push_back(zandrel::AsciiLower(c));
    return content;
}

std::string_view Indentation(std::string_view line) {
    std::size_t n = 0;
    while (n < line.size() && zandrel::IsBlank(line[n])) ++n;
    return line.substr(0, n);
}

bool IsEmpty(std::string_view line) { return Indentation(line).size() == line.size(); }

struct NonEmptyLine {
    std::string_view Text;
    std::string Content;
};

std::vector<NonEmptyLine> NonEmptyLines(const std::vector<std::string>& lines) {
    std::vector<NonEmptyLine> result;
    for (const std::string& line : lines)
        if (!IsEmpty(line)) result.push_back({line, Content(line)});
    return result;
}

// Pairs the lines in order; where contents part (a line cut or joined), the
// nearest place where they meet again is looked for a little way ahead.
Agreement Compare(const std::vector<std::string>& source, const std::vector<std::string>& result) {
    const std::vector<NonEmptyLine> a = NonEmptyLines(source);
    const std::vector<NonEmptyLine> b = NonEmptyLines(result);
    Agreement agreement;
    agreement.Lines = a.size();
    constexpr std::size_t kReach = 40;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].Content == b[j].Content) {
            if (Indentation(a[i].Text) == Indentation(b[j].Text)) ++agreement.SameIndent;
            if (a[i].Text == b[j].Text) ++agreement.Identical;
            ++i, ++j;
            continue;
        }
        bool met = false;
        for (std::size_t d = 1; d <= kReach && !met; ++d) {
            if (i + d < a.size() && a[i + d].Content == b[j].Content) agreement.Unpaired += d, i += d, met = true;
            else if (j + d < b.size() && a[i].Content == b[j + d].Content) j += d, met = true;
        }
        if (!met) ++agreement.Unpaired, ++i, ++j;
    }
    agreement.Unpaired += a.size() - i;
    return agreement;
}

TFormatOptions OptionsFor(TLayout layout, bool indentBegin) {
    TFormatOptions options = zandrel::DefaultOptions();
    options.Step = 2;
    options.CorrectIdentifiers = false;
    options.Layout = layout;
    options.IndentBegin = indentBegin;
    return options;
}

struct FileAgreement {
    std::string Path;
    Agreement Classic;
    Agreement Modern;
};

std::vector<FileAgreement> MeasureTree(const std::vector<CorpusFile>& files, bool indentBegin) {
    std::vector<FileAgreement> figures;
    zandrel::IdentifierDictionary dictionary;  // unused: identifier correction is off
    for (const CorpusFile& file : files) {
        FileAgreement entry{file.Path, {}, {}};
        for (const TLayout layout : {TLayout::Classic, TLayout::Modern}) {
            const zandrel::cli::FormatOutcome outcome =
                zandrel::cli::FormatSource(file.Lines, OptionsFor(layout, indentBegin), dictionary, false);
            (layout == TLayout::Classic ? entry.Classic : entry.Modern) = Compare(file.Lines, outcome.Output.Items());
        }
        figures.push_back(std::move(entry));
    }
    return figures;
}

void PrintHeader() {
    std::printf("%-28s %8s  %-21s  %-21s\n", "", "", "classic", "modern");
    std::printf("%-28s %8s  %10s %10s  %10s %10s\n", "tree", "lines", "indent", "identical", "indent", "identical");
}

void PrintRow(const std::string& name, const Agreement& classic, const Agreement& modern) {
    std::printf("%-28s %8zu  %9.1f%% %9.1f%%  %9.1f%% %9.1f%%", name.c_str(), classic.Lines, classic.IndentShare(),
                classic.IdenticalShare(), modern.IndentShare(), modern.IdenticalShare());
    if (classic.Unpaired + modern.Unpaired != 0) std::printf("  (unpaired %zu, %zu)", classic.Unpaired, modern.Unpaired);
    std::printf("\n");
}

void MeasureAndPrint(const std::string& tree, const std::string& name, bool indentBegin, bool perFile) {
    const std::vector<CorpusFile> files = zandrel::bench::LoadCorpus(tree);
    std::vector<FileAgreement> figures = MeasureTree(files, indentBegin);
    Agreement classic, modern;
    for (const FileAgreement& file : figures) classic.Add(file.Classic), modern.Add(file.Modern);
    PrintRow(name + (indentBegin ? " (IndentBegin)" : ""), classic, modern);
    if (!perFile) return;
    std::sort(figures.begin(), figures.end(), [](const FileAgreement& x, const FileAgreement& y) {
        return x.Modern.Lines - x.Modern.SameIndent > y.Modern.Lines - y.Modern.SameIndent;
    });
    for (const FileAgreement& file : figures) PrintRow("  " + file.Path, file.Classic, file.Modern);
}

// Formatting time of the whole corpus in each layout, taken by turns in
// rounds so that a busy spell of the machine falls on both alike; the best
// round of each counts.
void MeasureSpeed() {
    using Clock = std::chrono::steady_clock;
    const std::vector<CorpusFile> corpus = zandrel::bench::LoadCorpus();
    double best[2] = {0, 0};
    for (int round = 0; round < 3; ++round) {
        for (const TLayout layout : {TLayout::Classic, TLayout::Modern}) {
            zandrel::IdentifierDictionary dictionary;
            zandrel::UsedUnitList units;
            zandrel::TStringList output, warnings;
            TFormatOptions options = zandrel::DefaultOptions();
            options.Layout = layout;
            const auto start = Clock::now();
            for (const CorpusFile& file : corpus) {
                const zandrel::cli::LineListView<std::vector<std::string>> source(file.Lines);
                zandrel::NormalizeSource(source, {output, dictionary, units, warnings}, options);
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            double& slot = best[layout == TLayout::Modern ? 1 : 0];
            if (slot == 0 || seconds < slot) slot = seconds;
        }
    }
    std::printf("\nengine over %zu files, one thread, default options: classic %.2f s, modern %.2f s, "
                "modern / classic %.2f\n",
                corpus.size(), best[0], best[1], best[1] / best[0]);
}

}  // namespace

int main(int argc, char** argv) {
    bool indentBegin = false;
    bool perFile = false;
    std::vector<std::string> trees;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--indent-begin") indentBegin = true;
        else if (arg == "--files") perFile = true;
        else trees.push_back(arg);
    }
    PrintHeader();
    if (!trees.empty()) {
        for (const std::string& tree : trees) MeasureAndPrint(tree, tree, indentBegin, perFile);
        return 0;
    }
    const std::string root = zandrel::bench::kCorpusRoot;
    const struct {
        const char* Tree;
        bool IndentBegin;
    } table[] = {
        {"packages/fcl-xml", false}, {"packages/fcl-base", true}, {"rtl/objpas", true},
        {"packages/fcl-base", false}, {"rtl/objpas", false},      {"packages/fcl-process", false},
        {"packages", false},
    };
    for (const auto& row : table) MeasureAndPrint(root + "/" + row.Tree, row.Tree, row.IndentBegin, false);
    MeasureSpeed();
    return 0;
}
