// zandrel-fmt as a user runs it: files, standard input, errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/text_survives.h"
#include "support/zandrel_fmt_runner.h"

namespace zandrel::testing {
namespace {

TEST_F(ZandrelFmt, StandardInputGoesToStandardOutputWithItsOwnLineEnds) {
    const Result result = Run("--layout classic -", "x:=y+1;\r\nif(a)then\r\nFoo (x)\r\n");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Out, "x := y + 1;\r\nif (a) then\r\nFoo(x)\r\n");
    EXPECT_EQ(Run("--layout classic", "a  ,b\nc").Out, "a, b\nc\n") << "no argument reads standard input too";
    EXPECT_EQ(Run("--layout classic --eol crlf", "a\nb\n").Out, "a\r\nb\r\n");
    EXPECT_EQ(Run("--layout classic --eol lf", "a\r\nb\r").Out, "a\nb\n");
    EXPECT_EQ(Run("", "a").Out, "a\n") << "a source without line ends gets none of another system";
}

TEST_F(ZandrelFmt, WideTextIsRefusedAndNothingWritten) {
    using namespace std::string_literals;
    const std::pair<const char*, std::string> cases[] = {
        {"UTF-16", "\xFF\xFEu\0n\0i\0t\0 \0A\0;\0"s},
        {"UTF-16", "u\0n\0i\0t\0 \0A\0;\0\r\0\n\0"s},
        {"UTF-32", "\xFF\xFE\0\0u\0\0\0n\0\0\0"s},
    };
    for (const auto& [encoding, text] : cases) {
        const std::string source = dir_.Write("wide.pas", text);
        const Result result = Run(Quoted(source) + " " + Quoted(dir_.Write("plain.pas", "x:=1;")));
        EXPECT_EQ(result.Status, 2);
        EXPECT_NE(result.Err.find(source + ": error: " + encoding + " text is not supported; it was not formatted"),
                  std::string::npos)
            << result.Err;
        EXPECT_FALSE(std::filesystem::exists(dir_.File("wide.new")));
        EXPECT_EQ(TempDir::Read(dir_.File("plain.new")), "x := 1;\n") << "the other files are formatted";
    }
}

// Nothing of a file is lost: a byte order mark stays in front, and the
// bytes after a Ctrl+Z, which end the text, follow the result unchanged.
TEST_F(ZandrelFmt, AByteOrderMarkAndTheBytesAfterCtrlZAreKept) {
    EXPECT_EQ(Run("-", "\xEF\xBB\xBFUNIT u;\r\n").Out, "\xEF\xBB\xBFunit u;\r\n");
    using namespace std::string_literals;
    EXPECT_EQ(Run("-", "x:=1;\r\n\x1A\x00 any  bytes\r\n"s).Out, "x := 1;\r\n\x1A\x00 any  bytes\r\n"s);
    const std::string source = dir_.Write("z.pas", "begin\r\nend.\r\n\x1A");
    EXPECT_EQ(Run("--check " + Quoted(source)).Status, 0) << "a formatted file with its Ctrl+Z is formatted";
}

TEST_F(ZandrelFmt, UnixLinesLongLinesAndNulBytesComeOutWhole) {
    const std::string longLine = "x := '" + std::string(300, 'a') + "';";
    const std::string nulLine = std::string("s := 'a") + '\0' + "b';";
    const Result result = Run("-", "a;\nb;\n" + longLine + "\n" + nulLine + "\n");
    EXPECT_EQ(result.Out, "a;\nb;\n" + longLine + "\n" + nulLine + "\n");
}

TEST_F(ZandrelFmt, FilesAreWrittenToTheirNewNames) {
    const std::string source = dir_.Write("Unit1.PAS", "unit Unit1;\r\ninterface\r\nimplementation\r\nend.");
    const Result result = Run(Quoted(source));
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(TempDir::Read(dir_.File("Unit1.new")), "unit Unit1;\r\ninterface\r\nimplementation\r\nend.\r\n");
    EXPECT_EQ(TempDir::Read(source), "unit Unit1;\r\ninterface\r\nimplementation\r\nend.") << "input untouched";
}

TEST_F(ZandrelFmt, AnInputAlreadyNamedNewIsBackedUpBeforeItIsReplaced) {
    const std::string source = dir_.Write("unit1.new", "x:=1;");
    EXPECT_EQ(Run(Quoted(source)).Status, 0);
    EXPECT_EQ(TempDir::Read(dir_.File("unit1.~ne")), "x:=1;");
    EXPECT_EQ(TempDir::Read(source), "x := 1;\n");
}

TEST_F(ZandrelFmt, AFileThatCannotBeReadIsReportedAndTheOthersAreDone) {
    const std::string missing = dir_.File("missing.pas");
    const std::string present = dir_.Write("b.pas", "x:=1;");
    const Result result = Run(Quoted(missing) + " " + Quoted(present) + " --stdout");
    EXPECT_EQ(result.Status, 2);
    EXPECT_NE(result.Err.find(missing + ": error: File not found\n"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "x := 1;\n");
}

TEST_F(ZandrelFmt, WarningsAndUsedUnitsGoToStandardError) {
    const Result result = Run("--uses -", "program P;\nuses Crt;\nbegin\nx;\nelse y;\nend.\n");
    EXPECT_NE(result.Err.find("-:5: warning: Unexpected reserved word ELSE"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("\nCrt\n"), std::string::npos) << result.Err;
}

TEST_F(ZandrelFmt, OptionsFromFlagsAndUsageErrors) {
    EXPECT_EQ(Run("--step 4 --keyword-case upper -", "begin\nx;\nend;\n").Out, "BEGIN\n    x;\nEND;\n");
    EXPECT_EQ(Run("--hyphenation=begin -", "begin x; y;\nend;\n").Out, "begin\n  x; y;\nend;\n");
    EXPECT_EQ(Run("--no-identifiers -", "Foo; FOO;\n").Out, "Foo; FOO;\n");
    EXPECT_EQ(Run("--bogus").Status, 2);
    EXPECT_EQ(Run("--hyphenation=begin,xor").Status, 2);
    EXPECT_EQ(Run("--layout bogus").Status, 2);
    EXPECT_EQ(Run("--help").Status, 0);
}

TEST_F(ZandrelFmt, TheDictionaryIsSharedByTheFilesAndCanBeSaved) {
    const std::string a = dir_.Write("a.pas", "MyName := 1;");
    const std::string b = dir_.Write("b.pas", "MYNAME := 2;");
    const Result result = Run("--stdout --layout classic --save-dictionary " + Quoted(a) + " " + Quoted(b));
    EXPECT_EQ(result.Out, "MyName := 1;\nMyName := 2;\n");
    EXPECT_EQ(TempDir::Read(dir_.File("words.lst")), "MyName\r\n");
}

// One source finds the dictionary's spellings of its own words; with
// identifiers left as they are, the dictionary is not even opened.
TEST_F(ZandrelFmt, TheDictionaryIsReadOnlyForWhatUsesIt) {
    const std::string source = dir_.Write("a.pas", "myname := othername; MYNAME := 3;");
    dir_.Write("words.lst", "MyName\r\nOtherName\r\nUnused\r\n");
    EXPECT_EQ(Run("--stdout " + Quoted(source)).Out, "MyName := OtherName; MyName := 3;\n");
    EXPECT_EQ(Run("-", "myname := othername;").Out, "MyName := OtherName;\n");
    std::filesystem::remove(dir_.File("words.lst"));
    std::filesystem::create_directory(dir_.File("words.lst"));
    const Result kept = Run("--no-identifiers -", "myname := 1;");
    EXPECT_EQ(kept.Out, "myname := 1;\n");
    EXPECT_EQ(kept.Err, "") << "no warning of a dictionary that was not read";
    EXPECT_NE(Run("-", "myname := 1;").Err, "");
}

// With --cache, a check passes over the files it found formatted before,
// while their content, the options and the files before them stay the same;
// a changed file, other options or a damaged record change nothing of the
// verdicts.
TEST_F(ZandrelFmt, TheCacheOnlyPassesOverFilesFoundFormattedInTheSameCircumstances) {
    const std::filesystem::path tree = dir_.Path() / "tree";
    std::filesystem::create_directories(tree);
    const std::string a = dir_.Write("tree/a.pas", "begin\n  x := 1;\nend.\n");
    const std::string b = dir_.Write("tree/b.pas", "y:=2;\n");
    const std::string check = "--check --cache " + Quoted(tree.string());
    const std::string record = dir_.File("zandrel/formatted");
    EXPECT_EQ(Run(check).Out, b + "\n");
    EXPECT_NE(TempDir::Read(record).find(a), std::string::npos);
    EXPECT_EQ(TempDir::Read(record).find(b), std::string::npos) << "only formatted files are kept";
    EXPECT_EQ(Run(check).Out, b + "\n");
    EXPECT_EQ(Run(check + " --step 4").Out, a + "\n" + b + "\n") << "other options";
    dir_.Write("tree/a.pas", "begin\n  x := 1 ;\nend.\n");
    EXPECT_EQ(Run(check).Out, a + "\n" + b + "\n") << "a changed file";
    dir_.Write("tree/a.pas", "begin\n  x := 1;\nend.\n");
    (void)Run(check);
    std::string damaged = TempDir::Read(record);
    for (char& c : damaged)
        if (c == 'a') c = 'b';
    for (const std::string& text : {damaged, "garbage\n" + damaged, std::string("\xff\0\n", 3)}) {
        dir_.Write("zandrel/formatted", text);
        const Result result = Run(check);
        EXPECT_EQ(result.Out, b + "\n");
        EXPECT_EQ(result.Status, 1);
    }
    std::filesystem::remove(record);
    dir_.Write("tree/.zandrel.ini", "[Preferences]\r\nCache=1\r\n");
    EXPECT_EQ(Run("--check --no-cache " + Quoted(tree.string())).Out, b + "\n");
    EXPECT_FALSE(std::filesystem::exists(record)) << "--no-cache overrides the project's Cache=1";
    (void)Run("--check " + Quoted(tree.string()));
    EXPECT_TRUE(std::filesystem::exists(record));
}

TEST_F(ZandrelFmt, BadInputIsFormattedWithoutLosingText) {
    std::string binary;
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919 + i / 13) % 256);
    const std::string hugeLine = "x := " + std::string(10'000'000, 'a') + ";";
    for (const std::string& input : {binary, hugeLine, std::string("{")}) {
        const Result result = Run("-", input);
        EXPECT_EQ(result.Status, 0);
        EXPECT_EQ(SurvivingCharacters(result.Out), SurvivingCharacters(input));
    }
}

}  // namespace
}  // namespace zandrel::testing
