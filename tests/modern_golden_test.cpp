// The modern layout's golden files: tests/data/modern/NAME.pas formats to
// NAME.expected (to itself where there is none), NAME.expected formats to
// itself, and so does a copy of it with the indentation of its code lines
// stripped. NAME.ini, when there is one, holds the options in the settings
// file's format; "[Golden] Stripped=0" leaves out the stripped copy, for
// cases whose lines keep the places they were written at.
//
// After a deliberate change of the layout:
//   build/tests/modern_golden_tests --update    rewrites every NAME.expected
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/file_formatter.h"
#include "platform/profile_file.h"
#include "settings/settings_file.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

bool gUpdate = false;

const fs::path kGoldenDir = fs::path(ZANDREL_TEST_DATA) / "modern";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string TextOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The case's lines without the indentation of their code: comment lines,
// and the lines a comment goes on over, keep theirs.
std::vector<std::string> Stripped(const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    char open = 0;  // '{' or '(' while a comment goes on over lines
    for (const std::string& line : lines) {
        const std::size_t first = line.find_first_not_of(" \t");
        const bool comment = open != 0 || (first != std::string::npos &&
                                           (line[first] == '{' || line.compare(first, 2, "(*") == 0 ||
                                            line.compare(first, 2, "//") == 0));
        result.push_back(comment || first == std::string::npos ? line : line.substr(first));
        bool inString = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (open == '{') {
                if (c == '}') open = 0;
            } else if (open == '(') {
                if (c == '*' && i + 1 < line.size() && line[i + 1] == ')') open = 0, ++i;
            } else if (inString) {
                inString = c != '\'';
            } else if (c == '\'') {
                inString = true;
            } else if (c == '{') {
                open = '{';
            } else if (c == '(' && i + 1 < line.size() && line[i + 1] == '*') {
                open = '(', ++i;
            } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
                break;
            }
        }
    }
    return result;
}

struct GoldenCase {
    std::string Name;
    fs::path Input;
    fs::path Expected;  // the input itself where the case has no expected file
    TFormatOptions Options;
    bool CheckStripped = true;
};

std::vector<GoldenCase> FindCases() {
    std::vector<GoldenCase> cases;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kGoldenDir, error)) {
        if (entry.path().extension() != ".pas") continue;
        GoldenCase golden;
        golden.Name = entry.path().stem().string();
        golden.Input = entry.path();
        golden.Expected = fs::path(entry.path()).replace_extension(".expected");
        if (!fs::exists(golden.Expected)) golden.Expected = golden.Input;
        golden.Options = DefaultOptions();
        golden.Options.Layout = TLayout::Modern;
        const fs::path ini = fs::path(entry.path()).replace_extension(".ini");
        if (fs::exists(ini)) {
            LoadSettings(ini.string(), golden.Options);
            golden.CheckStripped = TIniFile(ini.string()).ReadBool("Golden", "Stripped", true);
        }
        cases.push_back(std::move(golden));
    }
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return cases;
}

// One settled and verified run, as zandrel-fmt makes it.
std::vector<std::string> Format(const std::vector<std::string>& lines, const TFormatOptions& options, int* runs = nullptr) {
    IdentifierDictionary dictionary;
    const cli::FormatOutcome outcome = cli::FormatSource(lines, options, dictionary, false);
    EXPECT_TRUE(outcome.Verification.Same) << "the result differs from the source at line "
                                           << outcome.Verification.InputLine;
    EXPECT_TRUE(outcome.Settled);
    if (runs != nullptr) *runs = outcome.Runs;
    return outcome.Output.Items();
}

// The first line where two texts part, as a message.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (expected[i] != actual[i])
            return "line " + std::to_string(i + 1) + ":\n  expected: [" + expected[i] + "]\n  actual:   [" + actual[i] + "]";
    }
    return "expected " + std::to_string(expected.size()) + " lines, got " + std::to_string(actual.size());
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, FormatsToItsExpectedTextWhichStaysAsItIs) {
    const GoldenCase& golden = GetParam();
    const std::vector<std::string> result = Format(LinesOf(ReadText(golden.Input)), golden.Options);
    if (gUpdate && golden.Expected != golden.Input) {
        std::ofstream(golden.Expected, std::ios::binary) << TextOf(result);
        return;
    }
    const std::vector<std::string> expected = LinesOf(ReadText(golden.Expected));
    EXPECT_TRUE(result == expected) << golden.Name << ".pas, " << FirstDifference(expected, result);

    int runs = 0;
    const std::vector<std::string> again = Format(expected, golden.Options, &runs);
    EXPECT_TRUE(again == expected) << golden.Name << ": the expected text formatted, "
                                   << FirstDifference(expected, again);
    EXPECT_EQ(runs, 1) << golden.Name << ": the expected text comes back in one run";

    if (!golden.CheckStripped) return;
    const std::vector<std::string> restored = Format(Stripped(expected), golden.Options);
    EXPECT_TRUE(restored == expected) << golden.Name << ": its copy without indentation formatted, "
                                      << FirstDifference(expected, restored);
}

INSTANTIATE_TEST_SUITE_P(Modern, Golden, ::testing::ValuesIn(FindCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace zandrel::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) zandrel::testing::gUpdate = zandrel::testing::gUpdate || std::string(argv[i]) == "--update";
    return RUN_ALL_TESTS();
}
