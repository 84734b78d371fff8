// A parallel run's spellings: each file takes the spelling of the first file
// before or at it that has a word, and a file whose formatting looks up
// other words than its reading found is told apart.
#include "cli/classic_spellings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format_options.h"

namespace zandrel::cli {
namespace {

struct Files {
    std::vector<VectorLineSource> Sources;
    IdentifierDictionary Session;
    ClassicSpellings Spellings;
    explicit Files(const std::vector<std::string>& texts) : Spellings(Session, texts.size()) {
        Session.Add("Kept");
        for (const std::string& text : texts) Sources.emplace_back(std::vector<std::string>{text});
        for (std::size_t i = 0; i < texts.size(); ++i) Spellings.Read(i, Sources[i], DefaultOptions());
        Spellings.Merge(2);
    }
};

TEST(ClassicSpellings, AWordTakesItsFirstFilesSpellingFromThatFileOn) {
    Files files({"alpha := KEPT;", "ALPHA := Beta;", "beta := alpha + gamma;"});
    const auto first = files.Spellings.For(0);
    const auto last = files.Spellings.For(2);
    EXPECT_EQ(*first->Find("ALPHA"), "alpha");
    EXPECT_EQ(*last->Find("ALPHA"), "alpha");
    EXPECT_EQ(*last->Find("BETA"), "Beta");
    EXPECT_EQ(*last->Find("kept"), "Kept");
    EXPECT_EQ(*last->Find("gamma"), "gamma");
    EXPECT_TRUE(first->AsRead());
    EXPECT_EQ(first->Find("beta"), nullptr) << "a later file's word";
    EXPECT_FALSE(first->AsRead());

    const auto middle = files.Spellings.For(1);
    EXPECT_EQ(*middle->Find("alpha"), "alpha");
    EXPECT_FALSE(middle->AsRead()) << "its own word not looked up";
    EXPECT_EQ(*middle->Find("beta"), "Beta");
    EXPECT_TRUE(middle->AsRead());
    middle->Add("Delta");
    EXPECT_FALSE(middle->AsRead()) << "a word its reading did not find";

    IdentifierDictionary grown;
    files.Spellings.AddNewWords(2, grown);
    EXPECT_EQ(grown.Count(), 2u);
    EXPECT_EQ(*grown.Find("BETA"), "Beta");
}

}  // namespace
}  // namespace zandrel::cli
