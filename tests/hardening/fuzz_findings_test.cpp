// The faults the fuzz targets found, each kept as the smallest input that
// showed it: formatted, the result passes its check and keeps every
// character.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/normalizer.h"
#include "engine/reserved_words.h"
#include "engine/verification.h"
#include "hardening/result_check.h"
#include "support/format_helpers.h"

namespace zandrel::testing {
namespace {

TFormatOptions BreakingAfterSemicolons() {
    TFormatOptions options = DefaultOptions();
    options.Hyphenation = true;
    options.HyphenationWords.set(id::Semicolon);
    return options;
}

TFormatOptions InModernLayout(TFormatOptions options) {
    options.Layout = TLayout::Modern;
    return options;
}

struct Finding {
    const char* Name;
    std::vector<std::string> Source;
    TFormatOptions Options;
    std::vector<std::string> Expected;
};

const Finding kFindings[] = {
    // A line broken after ";" right before "asm": the line passed through as
    // written started one character late, and the "a" of "asm" was lost.
    {"WordRightAfterABreakIsPassedThroughWhole",
     {"begin", "  x;asm nop", "end;", "end."},
     BreakingAfterSemicolons(),
     {"begin", "  x;", "asm nop", "end;", "end."}},
    {"WordRightAfterABreakAtTheLineEnd",
     {"begin", "x;asm", "end;", "end."},
     BreakingAfterSemicolons(),
     {"begin", "  x;", "asm", "end;", "end."}},
    // The modern layout: a line that holds the end of an assembler body
    // after assembler text is passed through whole, and no break may cut
    // it after that end (the line was output twice).
    {"ModernAssemblerEndMidLineIsNotBroken",
     {"begin", "  asm", "    nop", "  mov end; x; y;", "end."},
     InModernLayout(BreakingAfterSemicolons()),
     {"begin", "  asm", "    nop", "  mov end; x; y;", "end."}},
    // The modern layout: comment lines waiting for the code after them go
    // out before the lines of a literal over lines, which go out at once.
    {"ModernCommentLinesBeforeALiteralOverLines",
     {"``", " (*", "*)`", "", "`"},
     InModernLayout(DefaultOptions()),
     {"``", "(*", "*)`", "", "`"}},
};

// Named in test reports by its name, not its bytes.
void PrintTo(const Finding& value, std::ostream* out) { *out << value.Name; }

class FuzzFindingTest : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzFindingTest, FormatsToACheckedResultWithEveryCharacter) {
    const Finding& finding = GetParam();
    const std::vector<std::string> output = FormatLines(finding.Source, finding.Options);
    EXPECT_EQ(output, finding.Expected);
    EXPECT_EQ(ResultFault(finding.Source, output, VerifyResult(VectorLineSource(finding.Source), output)), "");
}

INSTANTIATE_TEST_SUITE_P(Hardening, FuzzFindingTest, ::testing::ValuesIn(kFindings),
                         [](const ::testing::TestParamInfo<Finding>& info) { return std::string(info.param.Name); });

// Steps from a settings file or a command line far beyond any indentation:
// the sums of steps stay in range, and every line is indented as with the
// widest step that still differs.
TEST(FuzzFindings, AStepBeyondTheWidestIndentationIndentsAsTheWidestDoes) {
    const std::vector<std::string> source = Lines(R"(
unit U;
interface
type
T = class
private
F: record A: Integer; end;
end;
implementation
procedure P;
begin
if a then
begin
case b of
1: c;
else d;
end;
end
else e;
end;
end.)");
    auto formatted = [&source](std::int32_t step) {
        TFormatOptions options = DefaultOptions();
        options.Step = step;
        return FormatLines(source, options);
    };
    for (const auto& [extreme, widest] : {std::pair{INT_MAX, 86}, {1000, 86}, {INT_MIN, -86}, {-1000, -86}})
        EXPECT_EQ(formatted(extreme), formatted(widest)) << "Step " << extreme;
    EXPECT_NE(formatted(86), formatted(2));
}

}  // namespace
}  // namespace zandrel::testing
