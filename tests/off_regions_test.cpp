// Regions marked off: their lines come back as written, while the structure
// is still read through them, whichever marker opened them.
#include <gtest/gtest.h>

#include "engine/kept_lines.h"
#include "engine/off_regions.h"
#include "support/format_helpers.h"

namespace zandrel::testing {
namespace {

std::vector<std::string> FormatKeepingOffRegions(const std::vector<std::string>& lines,
                                                 const TFormatOptions& options = DefaultOptions()) {
    Session session;
    VectorLineSource source(lines);
    NormalizeKeepingOffRegions(source, EngineLists{session.Output, session.Dictionary, session.UsedUnits,
                                                   session.RunWarnings},
                               options);
    return session.Output.Items();
}

std::vector<OffRegion> RegionsOf(std::string_view text) {
    Session session;
    std::vector<OffRegion> regions;
    NormalizeSource(VectorLineSource(Lines(text)),
                    EngineLists{session.Output, session.Dictionary, session.UsedUnits, session.RunWarnings, nullptr,
                                &regions},
                    DefaultOptions());
    return regions;
}

TEST(OffRegions, CommentsReadAsMarkersWhateverTheirCaseAndBlanks) {
    const struct {
        const char* comment;
        FormatMarker marker;
    } cases[] = {
        {"// zandrel-fmt off", FormatMarker::Off},
        {"//zandrel-fmt on", FormatMarker::On},
        {"{ zandrel-fmt off }", FormatMarker::Off},
        {"{ZANDREL-FMT   ON}", FormatMarker::On},
        {"(* Zandrel-Fmt Off *)", FormatMarker::Off},
        {"{(*}", FormatMarker::Off},
        {"{*)}", FormatMarker::On},
        {"//jcf:format=off", FormatMarker::Off},
        {"{jcf:format=on}", FormatMarker::On},
        {"// pasfmt off", FormatMarker::Off},
        {"{pasfmt on}", FormatMarker::On},
        // Not markers: other words, a line comment that only shows "(*",
        // comments that merely mention one.
        {"// zandrel-fmt offline", FormatMarker::None},
        {"// (*", FormatMarker::None},
        {"(*(**)", FormatMarker::None},
        {"{ turn zandrel-fmt off here }", FormatMarker::None},
        {"{ zandrel-fmt }", FormatMarker::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFormatMarker(c.comment).Marker, c.marker) << c.comment;
}

TEST(OffRegions, RegionsRunFromOffToTheOnOfTheirOwnKind) {
    // Only whole comments are markers: not inside strings, nor inside a
    // comment of several lines.
    EXPECT_EQ(RegionsOf(R"(
a;
{ zandrel-fmt off }
b;
{ zandrel-fmt on }
c; s := '{ zandrel-fmt off }';
{ note
// zandrel-fmt off
}
// pasfmt off
{(*}
d;
// zandrel-fmt on
// pasfmt on
e;
{(*}
f;)"),
              (std::vector<OffRegion>{{1, 3, 0}, {8, 12, 3}, {14, OffRegion::kToTheEnd, 1}}));
    EXPECT_TRUE(RegionsOf("a;\nb; // fmt, but no marker\n").empty());
}

TEST(OffRegions, LinesOfARegionComeBackAsWrittenAndTheCodeAfterItIsIndented) {
    const char* const markers[][2] = {
        {"// zandrel-fmt off", "// zandrel-fmt on"}, {"{ Zandrel-Fmt OFF }", "{zandrel-fmt on}"},
        {"{(*}", "{*)}"},                            {"//jcf:format=off", "//jcf:format=on"},
        {"// pasfmt off", "// pasfmt on"},           {"{pasfmt off}", "{pasfmt on}"},
    };
    for (const auto& [off, on] : markers) {
        const std::vector<std::string> source = {
            "procedure P;", "begin", "if a then", "begin", off, "x   :=   1;  ", "  if b then", "    begin",
            on,             "y:=2;", "end;",      "end;", "end;"};
        const std::vector<std::string> expected = {
            "procedure P;", "begin", "  if a then", "  begin", off, "x   :=   1;  ", "  if b then", "    begin",
            on,             "      y := 2;", "    end;", "  end;", "end;"};
        EXPECT_EQ(FormatKeepingOffRegions(source), expected) << off;
    }
}

TEST(OffRegions, EveryLayoutKeepsTheRegionAndFormatsTheRestAsAWholeFileRunDoes) {
    const std::vector<std::string> source = {
        "unit U;", "interface", "type", "TFoo = class", "procedure A;", "end;", "implementation",
        "procedure TFoo.A;", "begin", "// zandrel-fmt off", "  if  x  then", "y:=1;", "// zandrel-fmt on",
        "z:=2;", "end;", "end."};
    for (const TLayout layout : {TLayout::Classic, TLayout::Modern}) {
        TFormatOptions options = DefaultOptions();
        options.Layout = layout;
        std::vector<std::string> expected = FormatLines(source, options);
        ASSERT_EQ(expected.size(), source.size());
        for (std::size_t line = 9; line <= 12; ++line) expected[line] = source[line];
        EXPECT_EQ(FormatKeepingOffRegions(source, options), expected) << static_cast<int>(layout);
    }
}

TEST(OffRegions, AnOffWithoutOnRunsToTheEnd) {
    const std::vector<std::string> source = {"begin", "x:=1;", "{ zandrel-fmt off }", "y:=2;", "", "", "end;"};
    EXPECT_EQ(FormatKeepingOffRegions(source),
              (std::vector<std::string>{"begin", "  x := 1;", "{ zandrel-fmt off }", "y:=2;", "", "", "end;"}));
}

TEST(OffRegions, ABreakOrDroppedLineGoesWithItsSourceLine) {
    TFormatOptions options = DefaultOptions();
    options.Hyphenation = true;
    const std::vector<std::string> source = {
        "begin", "if a then b;", "", "", "// zandrel-fmt off", "if a then b;", "", "", "// zandrel-fmt on", "end;"};
    EXPECT_EQ(FormatKeepingOffRegions(source, options),
              (std::vector<std::string>{"begin", "  if a then", "    b;", "", "// zandrel-fmt off", "if a then b;", "",
                                        "", "// zandrel-fmt on", "end;"}));
}

}  // namespace
}  // namespace zandrel::testing
