#include "settings/words_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/folded_text.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

class WordsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zandrel-words-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/words.lst";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteText(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string ReadText() const { return ReadWholeFile(path_); }

    std::string dir_;
    std::string path_;
};

std::vector<std::string> Entries(const IdentifierDictionary& dictionary) {
    return {dictionary.begin(), dictionary.end()};
}

TEST(DictionaryPathTest, IsWordsListBesideTheExecutable) {
    EXPECT_EQ(DictionaryPath("/usr/local/bin/zandrel"), "/usr/local/bin/words.lst");
    EXPECT_EQ(DictionaryPath("/zandrel"), "/words.lst");
    EXPECT_EQ(DictionaryPath("./build/zandrel16"), "./build/words.lst");
    EXPECT_EQ(DictionaryPath("zandrel"), "words.lst");
}

TEST_F(WordsFileTest, EveryLineIsAnEntryAsItStands) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"b\r\na\rd\nc", {"a", "b", "c", "d"}},
        {"a\r\r\nb\n\n", {"", "", "a", "b"}},
        {" two words \n\tTab\n", {"\tTab", " two words "}},
        {"x\ny\0z\nw"s, {"x", "y"}},
        {"\0x"s, {}},
        {"", {}},
        {"\r\n", {""}},
        {"Form\nFORM\nform\n", {"Form", "FORM", "form"}},
        {"identifierB\nLONGIDENTIFIER\nIDENTIFIERa\nidentifier\nLongIdentifier\n",
         {"identifier", "IDENTIFIERa", "identifierB", "LONGIDENTIFIER", "LongIdentifier"}},
        {"\xE9t\xE9\nZeta\n_x\n", {"_x", "Zeta", "\xE9t\xE9"}},
    };
    for (const auto& c : cases) {
        WriteText(c.text);
        IdentifierDictionary dictionary;
        LoadDictionary(path_, dictionary);
        EXPECT_EQ(Entries(dictionary), c.expected) << testing::PrintToString(c.text);
    }
}

// A call over one source loads only the entries of its words: each word
// finds what the whole dictionary gives it, and nothing else is there. A
// file larger than the pieces it is read in has lines across them, a CR LF
// among them.
TEST_F(WordsFileTest, TheEntriesOfSomeWordsAreWhatTheWholeFileGivesThem) {
    using namespace std::string_literals;
    std::string large(262142, 'x');
    large += "\r\nform\rAlpha";
    const std::string texts[] = {"zeta\nForm\n\nAlpha\nFORM\nbeta\n", "b\r\na\rd\nc", "x\ny\0z\nw"s, large, ""};
    const std::vector<std::string_view> words = {"FORM", "alpha", "Zeta", "z", "y", "missing", "form", "D"};
    for (const std::string& text : texts) {
        WriteText(text);
        IdentifierDictionary whole, some;
        LoadDictionary(path_, whole);
        LoadDictionaryFor(path_, words, some);
        for (const std::string_view word : words) {
            const std::string* entry = whole.Find(word);
            const std::string* loaded = some.Find(word);
            ASSERT_EQ(entry == nullptr, loaded == nullptr) << word;
            if (entry != nullptr) {
                EXPECT_EQ(*entry, *loaded) << word;
            }
        }
        EXPECT_LE(some.Count(), words.size()) << testing::PrintToString(text);
    }
    WriteText(large);
    IdentifierDictionary some;
    LoadDictionaryFor(path_, {"FORM", "ALPHA"}, some);
    EXPECT_EQ(Entries(some), (std::vector<std::string>{"Alpha", "form"}));  // the lines across the pieces
}

TEST_F(WordsFileTest, UnsortedFileIsWrittenBackSortedWithCrLf) {
    WriteText("zeta\nForm\n\nAlpha\nFORM\nbeta\n");
    IdentifierDictionary dictionary;
    LoadDictionary(path_, dictionary);
    dictionary.Add("Gamma");
    SaveDictionary(path_, dictionary);
    EXPECT_EQ(ReadText(), "\r\nAlpha\r\nbeta\r\nForm\r\nFORM\r\nGamma\r\nzeta\r\n");

    LoadDictionary(path_, dictionary);
    EXPECT_EQ(dictionary.Count(), 7u);
}

TEST_F(WordsFileTest, FailedLoadRaisesCannotOpenAndLeavesDictionaryEmpty) {
    for (const auto& target : {dir_ + "/missing.lst", dir_}) {
        IdentifierDictionary dictionary;
        dictionary.Add("Stale");
        try {
            LoadDictionary(target, dictionary);
            ADD_FAILURE() << "no error for " << target;
        } catch (const EFOpenError& error) {
            EXPECT_EQ(error.Message(), "Cannot open file " + target);
        }
        EXPECT_EQ(dictionary.Count(), 0u);
    }
}

TEST_F(WordsFileTest, FailedSaveRaisesCannotCreateAndChangesNothing) {
    WriteText("Kept\r\n");
    IdentifierDictionary dictionary;
    dictionary.Add("One");
    dictionary.Add("Two");
    for (const auto& target : {path_ + "/words.lst", dir_ + "/missing/words.lst", dir_}) {
        try {
            SaveDictionary(target, dictionary);
            ADD_FAILURE() << "no error for " << target;
        } catch (const EFCreateError& error) {
            EXPECT_EQ(error.Message(), "Cannot create file " + target);
        }
    }
    EXPECT_EQ(Entries(dictionary), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(ReadText(), "Kept\r\n");
}

}  // namespace
}  // namespace zandrel
