// zandrel-fmt reads a source into the lines the line store would hold, so
// that a file formats alike in both front ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/source_text.h"
#include "platform/exceptions.h"
#include "support/temp_dir.h"
#include "textview/line_store.h"

namespace zandrel::testing {
namespace {

using namespace std::string_literals;

std::vector<std::string> StoreLines(const std::string& text) {
    TBigTextStore store;
    store.LoadFromText(text);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < store.Count(); ++i) lines.push_back(store.GetLine(i));
    return lines;
}

const std::string kTexts[] = {
    "",
    "x",
    "a\r\nb\r\n",
    "a\nb",
    "a\rb\r",
    "a\n\rb",         // LF then CR: two line ends
    "a\r\r\nb",       // CR, then CR LF
    "\r\n\r\n",       // empty lines only
    "\n",
    "\r",
    "a\r\n\n\rb\r\n",
    "begin\x1A" "end\r\n",  // Ctrl+Z ends the text
    "\x1A",
    "a\r\x1A\nb",
    "x\0y\r\nz\0"s,     // NUL bytes stay in the line
    "\ttab\t \r\n  \r\n",
    std::string(70000, 'q') + "\r\nshort",
};

std::vector<std::string> SplitLines(const std::string& text, std::vector<std::string_view>& lines) {
    cli::SplitSourceLines(text, lines);
    return std::vector<std::string>(lines.begin(), lines.end());
}

TEST(SourceLines, AreTheLinesTheLineStoreKeeps) {
    for (const std::string& text : kTexts) {
        std::vector<std::string_view> lines;
        EXPECT_EQ(SplitLines(text, lines), StoreLines(text)) << ::testing::PrintToString(text.substr(0, 40));
    }
}

TEST(SourceLines, ALineEndIsFoundWhereverItStandsInALongLine) {
    for (const char* end : {"\r", "\n", "\r\n", "\n\r", "\r\r"}) {
        for (std::size_t before = 0; before < 20; ++before) {
            const std::string text = std::string(before, 'x') + end + std::string(19 - before, '\x8d') + end + "z";
            std::vector<std::string_view> lines;
            EXPECT_EQ(SplitLines(text, lines), StoreLines(text)) << ::testing::PrintToString(text);
        }
    }
}

TEST(SourceLines, ALineListRefilledForAnotherFileHoldsOnlyThatFile) {
    std::vector<std::string_view> lines;
    for (const std::string& text : {"one\r\ntwo\r\nthree\r\n"s, "4\n"s, ""s, "five\rsix\r"s})
        EXPECT_EQ(SplitLines(text, lines), StoreLines(text)) << ::testing::PrintToString(text);
}

TEST(SourceText, AStringRefilledForAnotherFileHoldsExactlyThatFile) {
    TempDir dir;
    std::string text;
    std::string longText(200000, 'x');
    longText += "\r\nend";
    for (const std::string& content : {longText, "short\n"s, ""s, "a\0b"s}) {
        cli::ReadFileInto(dir.Write("f.pas", content), text);
        EXPECT_EQ(text, content);
    }
    EXPECT_THROW(cli::ReadFileInto(dir.Path().string(), text), EInOutError);
    EXPECT_THROW(cli::ReadFileInto(dir.File("missing.pas"), text), EInOutError);
}

}  // namespace
}  // namespace zandrel::testing
