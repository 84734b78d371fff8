// What the language server answers for a document: edits that change only
// the lines that change, positions as editors count them, and the run's
// warnings and refusals as diagnostics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/lsp_documents.h"
#include "cli/lsp_formatting.h"
#include "engine/spellings_over.h"
#include "support/refused_source.h"

namespace zandrel::testing {
namespace {

using cli::TextEdit;
using cli::TextPosition;

// The document formatted against a dictionary that the run does not change.
cli::DocumentFormatting Formatted(std::string_view text, const IdentifierDictionary& dictionary,
                                  const std::vector<LineRange>& ranges = {}) {
    SpellingsOver spellings(dictionary);
    return cli::FormatDocument(text, DefaultOptions(), spellings, ranges, false);
}

// The edits applied to text, the last first, as an editor applies them.
std::string Applied(std::string text, const std::vector<TextEdit>& edits) {
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        const std::size_t start = cli::OffsetOf(text, edit->Start);
        text.replace(start, cli::OffsetOf(text, edit->End) - start, edit->NewText);
    }
    return text;
}

TEST(LspFormatting, EditsCoverOnlyTheChangedLinesAndGiveTheNewText) {
    const struct {
        const char* What;
        std::string Old;
        std::string New;
        std::vector<TextEdit> Expected;
    } cases[] = {
        {"nothing changes", "a\nb\n", "a\nb\n", {}},
        {"one line in the middle", "a\nb\nc\n", "a\nB\nc\n", {{{1, 0}, {2, 0}, "B\n"}}},
        {"two runs apart", "a\nb\nc\nd\n", "A\nb\nc\nD\n", {{{0, 0}, {1, 0}, "A\n"}, {{3, 0}, {4, 0}, "D\n"}}},
        {"a line dropped", "a\n\n\nb\n", "a\n\nb\n", {{{2, 0}, {3, 0}, ""}}},
        {"a line broken in two", "if a then b;\n", "if a then\n  b;\n", {{{0, 0}, {1, 0}, "if a then\n  b;\n"}}},
        // The last line has no line end: the edit ends where the text does,
        // counted in UTF-16 units ("é" is one, the emoji two).
        {"a last line without its end", "x\nä := 'é😀'", "x\nä := 'é😀';\n", {{{1, 0}, {1, 10}, "ä := 'é😀';\n"}}},
        {"line ends of their own", "a\r\nb\r\n", "a\r\nB\r\n", {{{1, 0}, {2, 0}, "B\r\n"}}},
        {"an empty document", "", "", {}},
    };
    for (const auto& c : cases) {
        const std::vector<TextEdit> edits = cli::LineEdits(c.Old, c.New);
        EXPECT_EQ(edits, c.Expected) << c.What;
        EXPECT_EQ(Applied(c.Old, edits), c.New) << c.What;
    }
}

TEST(LspFormatting, PositionsAndUrisReadAsEditorsWriteThem) {
    const std::string text = "ab\r\né😀x\rlast";
    const struct {
        TextPosition Position;
        std::size_t Offset;
    } positions[] = {
        {{0, 0}, 0}, {{0, 2}, 2}, {{0, 9}, 2},  // past the line's end: its end
        {{1, 1}, 6}, {{1, 3}, 10}, {{1, 4}, 11}, {{2, 4}, 16}, {{7, 0}, 16},
    };
    for (const auto& p : positions)
        EXPECT_EQ(cli::OffsetOf(text, p.Position), p.Offset) << p.Position.Line << ":" << p.Position.Character;
    EXPECT_EQ(cli::PathOfUri("file:///home/a%20b/unit1.pas"), "/home/a b/unit1.pas");
    EXPECT_EQ(cli::PathOfUri("file://localhost/src/u.pas"), "/src/u.pas");
    EXPECT_EQ(cli::PathOfUri("untitled:Untitled-1"), "");
}

TEST(LspFormatting, ChangesInRangesReplaceTheirPartOfTheDocument) {
    cli::OpenDocuments documents;
    documents.Open("file:///u.pas", "begin\nx:=1;\nend;\n", 1);
    documents.Change("file:///u.pas", cli::DocumentRange{{1, 0}, {1, 1}}, "y", 2);
    documents.Change("file:///u.pas", cli::DocumentRange{{2, 4}, {2, 4}}, " { done }", 3);
    EXPECT_EQ(documents.Find("file:///u.pas")->Text, "begin\ny:=1;\nend; { done }\n");
    EXPECT_EQ(documents.Find("file:///u.pas")->Version, 3);
    EXPECT_THROW(documents.Change("file:///other.pas", std::nullopt, "", 1), std::invalid_argument);
}

TEST(LspFormatting, WarningsShowAtTheirLinesAndTheDictionaryStaysAsLoaded) {
    IdentifierDictionary dictionary;
    dictionary.Add("Known");
    const cli::DocumentFormatting result =
        Formatted("begin\nKNOWN:=New;\nelse\nNEW:=1;\nend;\n", dictionary);
    ASSERT_EQ(result.Diagnostics.size(), 1u);
    EXPECT_EQ(result.Diagnostics[0].Message, "Unexpected reserved word ELSE");
    EXPECT_EQ(result.Diagnostics[0].Start, (TextPosition{2, 0}));
    EXPECT_EQ(result.Diagnostics[0].End, (TextPosition{2, 4}));
    EXPECT_EQ(Applied("begin\nKNOWN:=New;\nelse\nNEW:=1;\nend;\n", result.Edits),
              "begin\n  Known := New;\n  else\n  New := 1;\nend;\n");
    EXPECT_EQ(dictionary.Count(), 1u);

    const cli::DocumentFormatting inRange = Formatted("begin\nx:=1;\ny:=2;\nend;\n", dictionary, {{3, 3}});
    EXPECT_EQ(inRange.Edits, (std::vector<TextEdit>{{{2, 0}, {3, 0}, "  y := 2;\n"}}));
}

TEST(LspFormatting, ARefusedResultGivesNoEditsAndAnErrorAtItsLine) {
    const std::string text = std::string("begin\n") + kRefusedLine + "\nend;\n";
    const cli::DocumentFormatting result = Formatted(text, IdentifierDictionary());
    if (result.Diagnostics.empty()) GTEST_SKIP() << kNoRefusalKnown;
    EXPECT_TRUE(result.Edits.empty());
    ASSERT_EQ(result.Diagnostics.size(), 1u);
    EXPECT_EQ(result.Diagnostics[0].Severity, cli::DiagnosticSeverity::Error);
    EXPECT_EQ(result.Diagnostics[0].Start.Line, 1);
    EXPECT_EQ(result.Diagnostics[0].Message, "result differs from the source; it is not applied");
}

}  // namespace
}  // namespace zandrel::testing
