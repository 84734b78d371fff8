// The Free Pascal sources as a real code base: every file is formatted to a
// settled result, in one session with one dictionary, verified, and no
// character of it is lost.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "cli/file_formatter.h"
#include "cli/source_files.h"
#include "engine/reserved_words.h"
#include "hardening/result_check.h"
#include "support/format_helpers.h"
#include "support/temp_dir.h"
#include "support/text_survives.h"
#include "textview/line_store.h"

namespace zandrel::testing {
namespace {

// Formats every source file below one folder and holds each result to the same checks. The fixture
// finds the files before each test, and FormatEveryFile sends them one after another through
// cli::FormatSource with a single dictionary, so words met in earlier files act on later ones. The
// last test runs the command-line program instead, once with one job and once with eight, and
// compares all that the two runs print and save. Where the folder holds no sources, the tests are
// skipped.
constexpr const char* kCorpusRoot = "/usr/share/fpcsrc/3.2.2";

std::vector<std::string> StoredLines(const std::string& path) {
    TBigTextStore store;
    store.LoadFromFile(path);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(store.Count()));
    for (std::int32_t i = 0; i < store.Count(); ++i) lines.push_back(store.GetLine(i));
    return lines;
}

class Corpus : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = cli::FindSourceFiles(kCorpusRoot);
        // A skip in SetUp keeps the test body from running, so FormatEveryFile cannot pass on an
        // empty list.
        if (files_.empty()) GTEST_SKIP() << "no sources below " << kCorpusRoot << " (package fpc-source-3.2.2)";
    }

    void FormatEveryFile(const TFormatOptions& options) {
        IdentifierDictionary dictionary;
        int failures = 0;
        int rerun = 0;
        auto fail = [&failures](const std::string& what) {
            if (++failures <= 10) ADD_FAILURE() << what;
        };
        for (const std::string& path : files_) {
            const std::vector<std::string> input = StoredLines(path);
            const cli::FormatOutcome outcome = cli::FormatSource(input, options, dictionary, false);
            if (outcome.Runs > 1) ++rerun;
            if (!outcome.Settled) fail(path + ": the result does not settle");
            if (SurvivingCharacters(outcome.Output.Items()) != SurvivingCharacters(input)) fail(path + ": text lost");
            if (!outcome.Verification.Same)
                fail(path + ":" + std::to_string(outcome.Verification.InputLine) + ": result differs from the source");
        }
        std::printf("%zu files, %d needed more than one run to settle\n", files_.size(), rerun);
        EXPECT_EQ(failures, 0);
    }

    std::vector<std::string> files_;
};

TEST_F(Corpus, EveryFileSettlesVerifiesAndKeepsItsText) { FormatEveryFile(DefaultOptions()); }

TEST_F(Corpus, EveryFileSettlesVerifiesAndKeepsItsTextWithHyphenationEverywhere) {
    TFormatOptions options = DefaultOptions();
    options.Step = 3;
    options.Hyphenation = true;
    // Switches on every candidate word, so that hyphenation is tried wherever it can apply.
    for (const std::uint8_t candidate : HyphenationCandidates) options.HyphenationWords.set(candidate);
    FormatEveryFile(options);
}

TEST_F(Corpus, EveryFileSettlesVerifiesAndKeepsItsTextInTheModernLayout) {
    FormatEveryFile(ModernOptions());
}

TEST_F(Corpus, EveryFileSettlesVerifiesAndKeepsItsTextInTheModernLayoutWithBeginIndentedAndHyphenationEverywhere) {
    TFormatOptions options = ModernOptions();
    options.IndentBegin = true;
    options.Step = 3;
    options.Hyphenation = true;
    for (const std::uint8_t candidate : HyphenationCandidates) options.HyphenationWords.set(candidate);
    FormatEveryFile(options);
}

}  // namespace
}  // namespace zandrel::testing

namespace zandrel::testing {
namespace {

// One call of zandrel-fmt over a part of the corpus, printing everything it
// would write; returns output, messages and, in the classic layout, the
// saved dictionary.
std::string RunFormatter(const std::string& jobs, const std::string& folder, const std::string& layout) {
    const bool classic = layout == "classic";
    const std::string dictionary = folder + "/words-" + layout + jobs + ".lst";
    std::remove(dictionary.c_str());
    const std::string out = folder + "/out-" + layout + jobs + ".txt";
    const std::string command = std::string(ZANDREL_FMT) + " -q -j " + jobs + " --stdout --uses --layout " + layout +
                                (classic ? " --save-dictionary --dictionary '" + dictionary + "'" : "") +
                                " --settings '" + folder + "/empty.ini' " + kCorpusRoot + "/rtl > '" + out + "' 2>&1";
    std::system(command.c_str());
    return TempDir::Read(out) + (classic ? TempDir::Read(dictionary) : "");
}

// In the classic layout the files share a dictionary that each grows; in
// the modern one each takes the spellings all of them declare.
TEST(CorpusInParallel, ManyJobsGiveTheResultsOfOne) {
    if (cli::FindSourceFiles(kCorpusRoot).empty()) GTEST_SKIP() << "no sources below " << kCorpusRoot;
    TempDir dir;
    dir.Write("empty.ini", "");  // the defaults, whatever the user has set
    for (const std::string layout : {"classic", "modern"}) {
        const std::string one = RunFormatter("1", dir.Path().string(), layout);
        EXPECT_GT(one.size(), 1000000u) << layout;
        EXPECT_TRUE(RunFormatter("8", dir.Path().string(), layout) == one) << "-j 8 differs from -j 1, " << layout;
    }
}

}  // namespace
}  // namespace zandrel::testing
