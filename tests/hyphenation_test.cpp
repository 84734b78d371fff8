// Hyphenation: chosen keywords end their output line; the rest of the input
// line continues on the next one.
#include <gtest/gtest.h>

#include "engine/reserved_words.h"
#include "support/format_helpers.h"
#include "textview/blanks.h"

namespace zandrel::testing {
namespace {

TFormatOptions WithHyphenation() {
    TFormatOptions options = DefaultOptions();
    options.Hyphenation = true;
    options.CorrectIdentifiers = false;
    return options;
}

// The output lines made from one statement line inside a routine body,
// without their indentation.
std::vector<std::string> BreakBodyLine(const std::string& line, const TFormatOptions& options = WithHyphenation()) {
    const auto output = FormatLines({"procedure P;", "begin", line, "end;"}, options);
    std::vector<std::string> body;
    for (std::size_t i = 2; i + 1 < output.size(); ++i) body.push_back(TrimBlanks(output[i]));
    return body;
}

struct Case {
    const char* line;
    std::vector<std::string> expected;
};

TEST(Hyphenation, ChosenKeywordsEndTheirLine) {
    const Case cases[] = {
        {"begin x := 1; end;", {"begin", "x := 1; end;"}},
        {"try x; finally y; end;", {"try", "x; finally", "y; end;"}},
        {"if a then b := 1 else b := 2;", {"if a then", "b := 1 else", "b := 2;"}},
        {"end else begin", {"end", "else", "begin"}},
        {"if x then // note", {"if x then", "// note"}},
        {"begin;", {"begin", ";"}},
        {"if x then", {"if x then"}},
        // A break never splits a string or a comment opener from what it opens.
        {"begin{$R-} x := 1;", {"begin", "{$R-} x := 1;"}},
        {"else'x'", {"else", "'x'"}},
        {"begin(* c *) x;", {"begin", "(* c *) x;"}},
    };
    for (const Case& c : cases) EXPECT_EQ(BreakBodyLine(c.line), c.expected) << c.line;
}

TEST(Hyphenation, SemicolonBreaksOnlyOutsideParentheses) {
    TFormatOptions options = WithHyphenation();
    options.HyphenationWords.reset();
    options.HyphenationWords.set(id::Semicolon);
    const auto output = FormatLines({"procedure P(a: Integer; b: Integer); begin"}, options);
    EXPECT_EQ(output, (std::vector<std::string>{"procedure P(a: Integer; b: Integer);", "begin"}));
    // The operator before "//" is flushed at the first slash, so the break
    // falls before the comment.
    EXPECT_EQ(BreakBodyLine("x;// c", options), (std::vector<std::string>{"x;", "// c"}));
}

TEST(Hyphenation, EndOfUnitStaysWholeAndOffMeansNoBreaks) {
    EXPECT_EQ(FormatLines({"end."}, WithHyphenation()), std::vector<std::string>{"end."});
    TFormatOptions off = WithHyphenation();
    off.Hyphenation = false;
    EXPECT_EQ(BreakBodyLine("begin x := 1; end;", off), std::vector<std::string>{"begin x := 1; end;"});
}

TEST(Hyphenation, AssemblerIsNeverSplitNorRepeated) {
    TFormatOptions options = WithHyphenation();
    options.HyphenationWords.set(id::Semicolon);
    // The break after "begin" stands; inside the asm statement no ";" breaks.
    EXPECT_EQ(FormatLines({"procedure P;", "begin asm mov eax, 1; nop; end;", "end;"}, options),
              (std::vector<std::string>{"procedure P;", "begin", "  asm mov eax, 1; nop; end;", "end;"}));
    // A line passed through as written keeps its text, blanks and all.
    const auto body = FormatLines({"procedure P; assembler;", "asm", "  mov eax, 1; begin; x", "end;"}, options);
    EXPECT_EQ(body, (std::vector<std::string>{"procedure P;", "assembler;", "asm", "  mov eax, 1; begin; x", "end;"}));
}

// A source that makes each line on request, as a generated document would.
class MadeLines : public LineSource {
public:
    explicit MadeLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::int32_t Count() const override { return static_cast<std::int32_t>(lines_.size()); }
    std::string GetLine(std::int32_t index) const override { return lines_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<std::string> lines_;
};

TEST(Hyphenation, LinesMadeOnRequestBreakAsHeldOnes) {
    TFormatOptions options = WithHyphenation();
    options.HyphenationWords.set(id::Semicolon);
    // The assembler rest of a broken line is passed through from the line
    // read at the start.
    const std::vector<std::string> lines = {"procedure P;", "begin asm mov  eax,1", "end; x; end;"};
    Session session;
    NormalizeSource(MadeLines(lines), EngineLists{session.Output, session.Dictionary, session.UsedUnits,
                                                  session.RunWarnings}, options);
    EXPECT_EQ(session.Output.Items(), FormatLines(lines, options));
    EXPECT_EQ(session.Output.Items(),
              (std::vector<std::string>{"procedure P;", "begin", "asm mov  eax,1", "end;", "  x;", "end;"}));
}

TEST(Hyphenation, WarningsOfABrokenLineNameItsInputLine) {
    Session session;
    session.Format({"procedure P;", "begin", "x := 1; begin y; end; else z;", "end;"}, WithHyphenation());
    ASSERT_EQ(session.RunWarnings.Count(), 1);
    EXPECT_EQ(session.RunWarnings[0], "Unexpected reserved word ELSE. Line 3");
}

}  // namespace
}  // namespace zandrel::testing
