// Bad input, made here rather than kept as files: each is formatted by
// zandrel-fmt and by the engine as the desktop program calls it (a line store
// loaded from the file, one run, the check of its result), without a crash,
// with a result that passes its check and keeps every character.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/normalizer.h"
#include "engine/verification.h"
#include "hardening/hardening_support.h"
#include "hardening/result_check.h"
#include "settings/settings_file.h"
#include "settings/words_file.h"
#include "support/format_helpers.h"
#include "textview/line_store.h"

namespace zandrel::testing {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

std::string RandomBytes(std::size_t size, std::uint64_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        byte = static_cast<char>(seed >> 56);
    }
    return bytes;
}

std::string WithoutCtrlZ(std::string text) {
    for (char& c : text)
        if (c == '\x1a') c = '\x1b';
    return text;
}

std::string Repeated(const std::string& piece, std::size_t size) {
    std::string text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    return text;
}

// A unit of many routines, with the identifiers spelled several ways.
std::string FiftyMegabytes() {
    std::string text = "unit Big;\r\ninterface\r\nimplementation\r\n";
    text.reserve(50 * kMegabyte + 512);
    for (int i = 0; text.size() < 50 * kMegabyte; ++i) {
        const std::string n = std::to_string(i);
        text += "procedure Step" + n + "(var Counter: Integer);\r\nbegin\r\nif COUNTER>" + n +
                " then counter:=Counter-1 else begin Counter:=10; { wrap } end;\r\ncase Counter of 1: "
                "WriteLn('one'); else WriteLn('many ''quoted'''); end;\r\nend;\r\n\r\n";
    }
    return text + "end.\r\n";
}

std::string SampleUnit(const char* lineEnd) {
    std::string text;
    for (const char* line : {"unit Sample;", "interface", "procedure Run;", "implementation", "procedure Run;",
                             "var i: Integer;", "begin", "for i:=1 to 3 do if i>1 then WriteLn(i) else Halt;",
                             "end;", "end."})
        text += std::string(line) + lineEnd;
    return text;
}

std::string BadEncodings() {
    // Overlong forms, a surrogate, a five-byte form, bytes that never occur,
    // a lone continuation byte, a cut sequence; and the zero byte.
    static const char* kPieces[] = {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80",
                                    "\xFF\xFE", "\x80", "\xC3\x28"};
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        const std::string piece = i % 8 == 7 ? std::string(1, '\0') : std::string(kPieces[i % 8]);
        text += "x" + piece + "y := 'in a string " + piece + "'; { in a comment " + piece + " } // " + piece + "\r\n";
    }
    return text;
}

std::string MixedLineEnds() {
    static const char* kEnds[] = {"\r\n", "\n", "\r", "\n\r"};
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "if a" + std::to_string(i) + " then b:=1;" + kEnds[i % 4];
    return text;
}

// Hyphenation after ";" breaks the single long line into a line per statement.
std::string BreakAfterSemicolons() {
    return "[Converting]\r\nHyphenation=1\r\nHyphenationWords=14,\r\n";
}

std::string MillionWords() {
    std::string text;
    text.reserve(16 * kMegabyte);
    for (int i = 0; i < 1000000; ++i) text += (i % 2 == 0 ? "Word" : "wORD") + std::to_string(i) + "\r\n";
    return text;
}

struct BadInput {
    const char* Name;
    std::string (*Source)();
    std::string (*Settings)() = nullptr;    // a settings file, where the case has one
    std::string (*Dictionary)() = nullptr;  // a words.lst, where the case has one
    // Random bytes hold pairs such as "( ." that the blank rules still join
    // into another token ("(."); the check refuses such a result, and then
    // it must be refused properly: reported, and never written.
    bool MayBeRefused = false;
};

const BadInput kBadInputs[] = {
    // Random bytes end at their first Ctrl+Z, as any file does; without one
    // all four megabytes are read.
    {"BinaryBytes", [] { return RandomBytes(4 * kMegabyte, 0x9E3779B97F4A7C15u); }, nullptr, nullptr, true},
    {"BinaryBytesWithoutCtrlZ", [] { return WithoutCtrlZ(RandomBytes(4 * kMegabyte, 0x9E3779B97F4A7C15u)); },
     nullptr, nullptr, true},
    {"EveryByteValueInEveryPair",
     [] {
         std::string text;
         for (int a = 0; a < 256; ++a)
             for (int b = 0; b < 256; ++b) text += {static_cast<char>(a), static_cast<char>(b)};
         return WithoutCtrlZ(text);
     },
     nullptr, nullptr, true},
    {"FiftyMegabyteFile", FiftyMegabytes},
    {"TenMegabyteSingleLine", [] { return Repeated("x:=x+1;", 10 * kMegabyte); }},
    {"TenMegabyteSingleLineBrokenAfterSemicolons", [] { return Repeated("x:=x+1;", 10 * kMegabyte); },
     BreakAfterSemicolons},
    {"HundredThousandNestedBegins",
     [] { return Repeated("begin\r\n", 100000 * 7) + "x;\r\n" + Repeated("end;\r\n", 100000 * 6); }},
    {"HundredThousandUnclosedBeginsOnOneLine", [] { return Repeated("begin ", 100000 * 6); }},
    {"TenThousandUnterminatedStrings",
     [] {
         std::string text;
         for (int i = 0; i < 10000; ++i) text += "s" + std::to_string(i) + " := 'never closed " + std::to_string(i) + "\r\n";
         return text;
     }},
    {"OnlyAnOpeningBrace", [] { return std::string("{"); }},
    {"InvalidUtf8AndNulBytes", BadEncodings},
    {"CarriageReturnsOnly", [] { return SampleUnit("\r"); }},
    {"MixedLineEnds", MixedLineEnds},
    {"CtrlZInTheMiddle",
     [] { return std::string("program P;\r\nbegin\r\n  x:=1;\x1a  hidden:=2;\r\nend.\r\n") + SampleUnit("\r\n"); }},
    {"SettingsFileOfRandomBytes", [] { return SampleUnit("\r\n"); },
     [] { return RandomBytes(64 * 1024, 0xD1B54A32D192ED03u); }},
    {"SettingsFileOfRandomLinesAndKeys", [] { return SampleUnit("\r\n"); },
     [] {
         std::string text = "[Converting]\r\n";
         const std::string noise = RandomBytes(4096, 42);
         for (std::size_t i = 0; i + 8 <= noise.size(); i += 8)
             text += (i % 3 == 0 ? "Step=" : i % 3 == 1 ? "HyphenationWords=" : "WordsCorrecting=") +
                     noise.substr(i, 8) + "\r\n";
         return text;
     }},
    {"MillionEntryDictionary",
     [] { return std::string("program P;\r\nbegin\r\nWORD17:=word999999+Word500000;\r\nend.\r\n"); }, nullptr,
     MillionWords},
};

// Named in test reports by its name, not its bytes.
void PrintTo(const BadInput& value, std::ostream* out) { *out << value.Name; }

enum class FrontEnd { ZandrelFmt, Desktop };

void PrintTo(FrontEnd frontEnd, std::ostream* out) {
    *out << (frontEnd == FrontEnd::ZandrelFmt ? "zandrel-fmt" : "the desktop engine");
}

class BadInputTest : public ::testing::TestWithParam<std::tuple<BadInput, FrontEnd>> {
protected:
    const BadInput& Input() const { return std::get<0>(GetParam()); }

    std::vector<std::string> StoredLines(const std::string& path) const {
        TBigTextStore store;
        store.LoadFromFile(path);
        std::vector<std::string> lines;
        lines.reserve(static_cast<std::size_t>(store.Count()));
        for (std::int32_t i = 0; i < store.Count(); ++i) lines.push_back(store.GetLine(i));
        return lines;
    }

    TempDir dir_;
};

TEST_P(BadInputTest, IsFormattedVerifiedAndKeepsEveryCharacter) {
    const BadInput& input = Input();
    const std::string source = dir_.Write("input.pas", input.Source());
    const std::string settings = input.Settings ? dir_.Write("settings.ini", input.Settings()) : dir_.File("none.ini");
    const std::string words = input.Dictionary ? dir_.Write("words.lst", input.Dictionary()) : dir_.File("words.lst");
    const std::vector<std::string> sourceLines = StoredLines(source);

    if (std::get<1>(GetParam()) == FrontEnd::ZandrelFmt) {
        const std::string before = TempDir::Read(source);
        std::string arguments = "-j 1 --dictionary " + Quote(words) + " " + Quote(source);
        if (input.Settings) arguments += " --settings " + Quote(settings);
        if (input.Dictionary) arguments += " --layout classic --save-dictionary";
        const ChildResult result = RunZandrelFmt(dir_.Path().string(), arguments);
        EXPECT_EQ(TempDir::Read(source), before) << "the source itself is never touched";
        if (result.Status != 0 && input.MayBeRefused) {
            EXPECT_EQ(result.Status, 2);
            EXPECT_NE(result.Err.find(source + ":"), std::string::npos) << result.Err;
            EXPECT_NE(result.Err.find(": error: result differs from the source"), std::string::npos) << result.Err;
            EXPECT_FALSE(std::filesystem::exists(dir_.File("input.new"))) << "a refused result is never written";
            return;
        }
        ASSERT_EQ(result.Status, 0) << result.Err.substr(0, 2000);
        // The result on disk, read back as a file, holds the source's tokens.
        const std::vector<std::string> written = StoredLines(dir_.File("input.new"));
        EXPECT_EQ(ResultFault(sourceLines, written, VerifyResult(VectorLineSource(sourceLines), written)), "");
        if (input.Dictionary) {
            EXPECT_NE(TempDir::Read(dir_.File("input.new")).find("wORD17 := wORD999999 + Word500000;"),
                      std::string::npos);
            IdentifierDictionary saved;
            LoadDictionary(words, saved);
            EXPECT_EQ(saved.Count(), 1000000u + 1u) << "the entries read, and P added by the run";
        }
        return;
    }

    TFormatOptions options = DefaultOptions();
    LoadSettings(settings, options);
    IdentifierDictionary dictionary;
    if (input.Dictionary) LoadDictionary(words, dictionary);
    TBigTextStore store;
    store.LoadFromFile(source);
    UsedUnitList usedUnits;
    TStringList warnings;
    TStringList output;
    NormalizeSource(store, EngineLists{output, dictionary, usedUnits, warnings}, options);
    const VerificationResult check = VerifyResult(store, output.Items());
    if (!check.Same && input.MayBeRefused) {
        EXPECT_EQ(SurvivingCharacters(output.Items()), SurvivingCharacters(sourceLines)) << "only blanks moved";
        return;
    }
    EXPECT_EQ(ResultFault(sourceLines, output.Items(), check), "");
}

INSTANTIATE_TEST_SUITE_P(Hardening, BadInputTest,
                         ::testing::Combine(::testing::ValuesIn(kBadInputs),
                                            ::testing::Values(FrontEnd::ZandrelFmt, FrontEnd::Desktop)),
                         [](const ::testing::TestParamInfo<BadInputTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) == FrontEnd::ZandrelFmt ? "_ByZandrelFmt"
                                                                                     : "_ByTheDesktopEngine");
                         });

}  // namespace
}  // namespace zandrel::testing
