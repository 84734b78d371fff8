// The Free Pascal sources as a real code base: every file is formatted, in
// one session with one dictionary, and no character of it is lost.
#include <gtest/gtest.h>

#include "cli/source_files.h"
#include "engine/reserved_words.h"
#include "support/format_helpers.h"
#include "support/text_survives.h"
#include "textview/line_store.h"

namespace zandrel::testing {
namespace {

constexpr const char* kCorpusRoot = "/usr/share/fpcsrc/3.2.2";

std::vector<std::string> StoredLines(const TBigTextStore& store) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(store.Count()));
    for (std::int32_t i = 0; i < store.Count(); ++i) lines.push_back(store.GetLine(i));
    return lines;
}

class Corpus : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = cli::FindSourceFiles(kCorpusRoot);
        if (files_.empty()) GTEST_SKIP() << "no sources below " << kCorpusRoot << " (package fpc-source-3.2.2)";
    }
    std::vector<std::string> files_;
};

void FormatEveryFile(const std::vector<std::string>& files, const TFormatOptions& options) {
    Session session;
    int failures = 0;
    for (const std::string& path : files) {
        TBigTextStore store;
        store.LoadFromFile(path);
        const std::vector<std::string> input = StoredLines(store);
        const std::vector<std::string> output = session.Format(input, options);
        if (SurvivingCharacters(output) != SurvivingCharacters(input) && ++failures <= 10)
            ADD_FAILURE() << path << ": characters were lost or changed";
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(Corpus, EveryFileIsFormattedWithoutLosingText) { FormatEveryFile(files_, DefaultOptions()); }

TEST_F(Corpus, EveryFileIsFormattedWithHyphenationEverywhere) {
    TFormatOptions options = DefaultOptions();
    options.Step = 3;
    options.Hyphenation = true;
    for (const std::uint8_t candidate : HyphenationCandidates) options.HyphenationWords.set(candidate);
    FormatEveryFile(files_, options);
}

}  // namespace
}  // namespace zandrel::testing
