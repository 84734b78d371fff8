// The desktop program's rules that need no window: captions, placement
// keys, dialog filters, hints, error box text and the help file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/error_box.h"
#include "platform/exceptions.h"
#include "platform/file_filter.h"
#include "platform/file_io.h"
#include "platform/help_file.h"
#include "platform/profile_file.h"
#include "workspace/command_table.h"
#include "workspace/document_caption.h"
#include "workspace/hint_text.h"
#include "workspace/window_placement.h"

namespace zandrel {
namespace {

struct TempDir {
    std::filesystem::path Path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-rules-XXXXXX").string();
        Path = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(Path); }
    std::string File(const std::string& name) const { return (Path / name).string(); }
};

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DocumentCaption, FirstCharacterTellsTheKindAndThePathFollowsThePrefix) {
    struct Case {
        std::string Caption;
        DocumentKind Kind;
        std::string Path;
    };
    const Case cases[] = {
        {"IN:src/unit1.pas", DocumentKind::Input, "src/unit1.pas"},
        {"OUT:../unit1.new", DocumentKind::Output, "../unit1.new"},
        {"IN:", DocumentKind::Input, ""},
        {"Ixyzpath", DocumentKind::Input, "zpath"},
        {"in:lower.pas", DocumentKind::None, ""},
        {"MDI Child", DocumentKind::None, ""},
        {"", DocumentKind::None, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfCaption(c.Caption), c.Kind) << c.Caption;
        EXPECT_EQ(CaptionPath(c.Caption), c.Path) << c.Caption;
    }
}

TEST(DocumentCaption, LongPathIsReadBackWhole) {
    const std::string path = "/" + std::string(300, 'd') + "/unit.pas";
    EXPECT_EQ(CaptionPath(InputCaption(path)), path);
    EXPECT_EQ(CaptionPath(OutputCaption(path)), path);
}

TEST(WindowPlacement, ShowStateAndNormalRectangleAsReadFromTheFile) {
    struct Case {
        std::string Lines;
        PlacementState State;
        bool HasNormal;
    };
    const Case cases[] = {
        {"", PlacementState::Maximized, false},
        {"ShowCmd=1\nNormPos=10,20,110,220\n", PlacementState::Normal, true},
        {"ShowCmd=5\n", PlacementState::Normal, false},
        {"ShowCmd=9\n", PlacementState::Normal, false},
        {"ShowCmd=2\n", PlacementState::Minimized, false},
        {"ShowCmd=6\n", PlacementState::Minimized, false},
        {"ShowCmd=3\n", PlacementState::Maximized, false},
        {"ShowCmd=7\nNormPos=10,20,10,220\n", PlacementState::Maximized, false},
        {"ShowCmd=x\nNormPos=1,2,3\n", PlacementState::Maximized, false},
    };
    TempDir dir;
    const TIniFile ini(dir.File("zandrel.INI"));
    for (const auto& c : cases) {
        WriteText(ini.FileName(), "[TMainFormMainForm]\n" + c.Lines);
        const WindowPlacement placement = ReadPlacement(ini, "TMainFormMainForm");
        EXPECT_EQ(placement.State, c.State) << c.Lines;
        EXPECT_EQ(placement.Normal.has_value(), c.HasNormal) << c.Lines;
    }
}

TEST(WindowPlacement, WrittenKeysReadBack) {
    TempDir dir;
    const TIniFile ini(dir.File("zandrel.INI"));
    WriteText(ini.FileName(), "[Preferences]\nReplace=1\n");
    WritePlacement(ini, "TMainFormMainForm", PlacementState::Minimized, PlacementRect{5, 6, 405, 306});

    EXPECT_EQ(ini.ReadString("TMainFormMainForm", "Flags", ""), "0");
    EXPECT_EQ(ini.ReadString("TMainFormMainForm", "ShowCmd", ""), "2");
    EXPECT_EQ(ini.ReadString("TMainFormMainForm", "MinMaxPos", ""), "-1,-1,-1,-1");
    EXPECT_EQ(ini.ReadString("TMainFormMainForm", "NormPos", ""), "5,6,405,306");
    EXPECT_EQ(ini.ReadString("Preferences", "Replace", ""), "1");
    const WindowPlacement placement = ReadPlacement(ini, "TMainFormMainForm");
    EXPECT_EQ(placement.State, PlacementState::Minimized);
    EXPECT_EQ(placement.Normal, (PlacementRect{5, 6, 405, 306}));
}

TEST(OpenDialogFilter, EntriesBecomeQtNameFilters) {
    EXPECT_EQ(DialogNameFilters("All files (*.*)|*.*|Pascal sources|*.pas;*.dpr"),
              (std::vector<std::string>{"All files (*)", "Pascal sources (*.pas *.dpr)"}));
    EXPECT_EQ(DialogNameFilters("Units|*.pas|dangling"), std::vector<std::string>{"Units (*.pas)"});
    EXPECT_EQ(DialogNameFilters("Pascal sources (*.pas *.pp)|*.pas;*.pp"),
              std::vector<std::string>{"Pascal sources (*.pas *.pp)"});
}

TEST(Hints, ShortPartBeforeTheBarLongPartAfterIt) {
    EXPECT_EQ(ShortHint("Normalize|Normalize the source"), "Normalize");
    EXPECT_EQ(LongHint("Normalize|Normalize the source"), "Normalize the source");
    EXPECT_EQ(LongHint("Open|"), "");
    EXPECT_EQ(ShortHint("Close all files"), "Close all files");
    EXPECT_EQ(LongHint("Close all files"), "Close all files");
}

TEST(ErrorBox, InputOutputErrorsAreLedByTheirPath) {
    EXPECT_EQ(MessageOf(EInOutError("File not found", "/x/a.pas", 2)), "/x/a.pas: File not found");
    EXPECT_EQ(MessageOf(EFOpenError("/x/words.lst")), "Cannot open file /x/words.lst");
    EXPECT_EQ(MessageOf(ERangeError("Maximum line count at line 7")), "Maximum line count at line 7");
}

TEST(ErrorBox, MessageEndsWithOneFullStop) {
    EXPECT_EQ(ErrorBoxText("File not found"), "File not found.");
    EXPECT_EQ(ErrorBoxText("Cannot open file /x/words.lst"), "Cannot open file /x/words.lst.");
    EXPECT_EQ(ErrorBoxText("Already complete."), "Already complete.");
}

TEST(HelpFile, TopicsAreSectionsByContextNumberAndLinksLeadToThem) {
    const auto topics = ReadHelpTopics(
        "<body><section id=\"context-1\"><h2>Start</h2><a href=\"#context-5\">x</a></section>"
        "<section id=\"context-5\">Open</section><section id=\"context-5\">again</section>"
        "<section id=\"context-x\">bad</section><section id=\"context-7\">unclosed");
    ASSERT_EQ(topics.size(), 3u);
    EXPECT_EQ(topics.at(5), "Open");
    EXPECT_EQ(topics.at(7), "unclosed");
    EXPECT_EQ(HelpContextOfLink(HelpTopicLink(5)), 5);
    EXPECT_EQ(HelpContextOfLink("https://example.org/#context-5"), 0);
}

TEST(HelpFile, ShippedFileHasATopicForEveryHelpContext) {
    const auto topics = ReadHelpTopics(ReadWholeFile(ZANDREL_HELP_FILE));
    std::set<int> contexts{1, 24};  // the main and document windows, the About box
    for (const MenuEntry& entry : MainMenuEntries()) {
        if (entry.HelpContext != 0) contexts.insert(entry.HelpContext);
    }
    for (const int context : contexts) EXPECT_TRUE(topics.contains(context)) << context;
}

TEST(HelpFile, FoundBesideTheExecutableThenInItsPrefixThenInTheConfiguredOne) {
    TempDir dir;
    const std::string executable = dir.File("moved/bin/zandrel");
    const std::string configured = dir.File("configured/share/zandrel");
    WriteText(executable, "");
    EXPECT_EQ(FindHelpFile(executable, configured), "");
    WriteText(configured + "/ZANDREL.HLP", "");
    EXPECT_EQ(FindHelpFile(executable, configured), configured + "/ZANDREL.HLP");
    WriteText(dir.File("moved/share/zandrel/ZANDREL.HLP"), "");
    EXPECT_EQ(FindHelpFile(executable, configured), dir.File("moved/bin/../share/zandrel/ZANDREL.HLP"));
    WriteText(dir.File("moved/bin/ZANDREL.HLP"), "");
    EXPECT_EQ(FindHelpFile(executable, configured), dir.File("moved/bin/ZANDREL.HLP"));
}

}  // namespace
}  // namespace zandrel
