#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "platform/build_profile.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "platform/profile_file.h"
#include "settings/user_files.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Reserved-word ids of some hyphenation candidates.
constexpr int kBegin = 9;    // index 5
constexpr int kConst = 12;   // index 3
constexpr int kVar = 67;     // index 4
constexpr int kSemicolon = 3;  // index 14
constexpr int kUnit = 35;    // index 0

const char* const kDefaultFile =
    "[Preferences]\r\n"
    "Autosave=1\r\n"
    "Autoclose=1\r\n"
    "Replace=0\r\n"
    "\r\n"
    "[Converting]\r\n"
    "Step=2\r\n"
    "CorrectIdentifiers=1\r\n"
    "WordsCorrecting=1\r\n"
    "Hyphenation=0\r\n"
    "HyphenationWords=0,1,2,3,4,5,6,7,8,9,10,11,12,13,\r\n"
    "SuppressDouble=1\r\n"
    "SuppressInBody=0\r\n"
    "Layout=0\r\n"
    "IndentBegin=0\r\n";

// Every field differs from its default, so a read that falls back to the
// defaults instead of keeping the current value shows.
TFormatOptions NonDefaultOptions() {
    TFormatOptions options = DefaultOptions();
    options.Step = 7;
    options.WordsCorrecting = CaseTitle;
    options.CorrectIdentifiers = false;
    options.Hyphenation = true;
    options.HyphenationWords.reset().set(kUnit);
    options.SuppressDouble = false;
    options.SuppressInBody = true;
    options.Autosave = false;
    options.Autoclose = false;
    options.Replace = true;
    options.Layout = TLayout::Modern;
    options.IndentBegin = true;
    return options;
}

void ExpectSameOptions(const TFormatOptions& actual, const TFormatOptions& expected, const std::string& context) {
    EXPECT_EQ(actual.Step, expected.Step) << context;
    EXPECT_EQ(actual.WordsCorrecting, expected.WordsCorrecting) << context;
    EXPECT_EQ(actual.CorrectIdentifiers, expected.CorrectIdentifiers) << context;
    EXPECT_EQ(actual.Hyphenation, expected.Hyphenation) << context;
    EXPECT_EQ(actual.HyphenationWords, expected.HyphenationWords) << context;
    EXPECT_EQ(actual.SuppressDouble, expected.SuppressDouble) << context;
    EXPECT_EQ(actual.SuppressInBody, expected.SuppressInBody) << context;
    EXPECT_EQ(actual.Autosave, expected.Autosave) << context;
    EXPECT_EQ(actual.Autoclose, expected.Autoclose) << context;
    EXPECT_EQ(actual.Replace, expected.Replace) << context;
    EXPECT_EQ(actual.Layout, expected.Layout) << context;
    EXPECT_EQ(actual.IndentBegin, expected.IndentBegin) << context;
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zandrel-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/zandrel.INI";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteText(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string ReadText() const { return ReadWholeFile(path_); }

    std::string dir_;
    std::string path_;
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsFileNameTest, IsTheExecutableNameWithIniInTheConfigurationDirectory) {
    const ScopedEnvironment home("HOME", "/home/pat");
    struct Case {
        const char* configHome;
        const char* executable;
        const char* expected;
    };
    const Case cases[] = {
        {"/cfg", "/usr/bin/zandrel", "/cfg/zandrel.INI"},
        {"/cfg", "/opt/z/zandrel16", "/cfg/zandrel16.INI"},
        {"/cfg", "ZANDREL.EXE", "/cfg/ZANDREL.INI"},
        {"/cfg", "/a.b/zandrel-1.2", "/cfg/zandrel-1.INI"},
        {"/cfg", "/bin/.zandrel", "/cfg/.zandrel.INI"},
        {nullptr, "/usr/bin/zandrel", "/home/pat/.config/zandrel.INI"},
        {"", "/usr/bin/zandrel", "/home/pat/.config/zandrel.INI"},
        {"relative/cfg", "/usr/bin/zandrel", "/home/pat/.config/zandrel.INI"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(SettingsFileName(c.executable), c.expected) << c.executable;
    }
}

TEST_F(SettingsFileTest, DesktopDictionaryIsTheOneBesideTheProgramElseInTheDataDirectory) {
    const ScopedEnvironment home("HOME", "/home/pat");
    const std::string program = dir_ + "/bin/zandrel";
    struct Case {
        const char* dataHome;
        bool besideProgram;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", true, dir_ + "/bin/words.lst"},
        {"/data", false, "/data/zandrel/words.lst"},
        {nullptr, false, "/home/pat/.local/share/zandrel/words.lst"},
        {"relative/data", false, "/home/pat/.local/share/zandrel/words.lst"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        std::filesystem::remove_all(dir_ + "/bin");
        if (c.besideProgram) {
            std::filesystem::create_directories(dir_ + "/bin");
            std::ofstream(dir_ + "/bin/words.lst") << "Create\r\n";
        }
        EXPECT_EQ(DesktopDictionaryPath(program), c.expected) << c.expected;
    }
}

TEST_F(SettingsFileTest, DefaultsSavedIntoNewDirectoryReadBackAsDefaults) {
    const std::string nested = dir_ + "/config/zandrel/zandrel.INI";
    SaveSettings(nested, DefaultOptions());
    EXPECT_EQ(ReadWholeFile(nested), kDefaultFile);

    TFormatOptions loaded = NonDefaultOptions();
    LoadSettings(nested, loaded);
    ExpectSameOptions(loaded, DefaultOptions(), "round trip");
}

TEST_F(SettingsFileTest, SavesValueFormsInKeyOrder) {
    TFormatOptions options = NonDefaultOptions();
    options.Step = -3;
    options.HyphenationWords.reset().set(kBegin).set(kVar);
    SaveSettings(path_, options);
    EXPECT_EQ(ReadText(),
              "[Preferences]\r\nAutosave=0\r\nAutoclose=0\r\nReplace=1\r\n\r\n"
              "[Converting]\r\nStep=-3\r\nCorrectIdentifiers=0\r\nWordsCorrecting=3\r\nHyphenation=1\r\n"
              "HyphenationWords=4,5,\r\nSuppressDouble=0\r\nSuppressInBody=1\r\nLayout=1\r\nIndentBegin=1\r\n");

    options.HyphenationWords.reset();
    SaveSettings(path_, options);
    TFormatOptions loaded = DefaultOptions();
    LoadSettings(path_, loaded);
    ExpectSameOptions(loaded, options, "no chosen keyword");
}

TEST_F(SettingsFileTest, LoadReadsEachFormAndKeepsValuesItCannotRead) {
    struct Case {
        const char* lines;  // under [Converting] unless they name a section
        std::function<void(TFormatOptions&)> change;
    };
    const Case cases[] = {
        {"Step=0x10", [](auto& o) { o.Step = 16; }},
        {"Step=$10", [](auto& o) { o.Step = 16; }},
        {"Step=40", [](auto& o) { o.Step = 40; }},
        {"Step=70000", [](auto& o) { o.Step = profile::kIs16Bit ? 4464 : 70000; }},
        {"Step=abc", [](auto&) {}},
        {"Step=", [](auto&) {}},
        {"Step=1.5", [](auto&) {}},
        {"Step=4294967296", [](auto&) {}},
        {"WordsCorrecting=258", [](auto& o) { o.WordsCorrecting = 2; }},
        {"WordsCorrecting=-1", [](auto& o) { o.WordsCorrecting = 255; }},
        {"CorrectIdentifiers=2\nSuppressDouble=1\nSuppressInBody=0", [](auto& o) {
             o.CorrectIdentifiers = o.SuppressDouble = true;
             o.SuppressInBody = false;
         }},
        {"[Preferences]\nAutoclose=2\nReplace=0x0\nAutosave=yes", [](auto& o) {
             o.Autoclose = true;
             o.Replace = false;
         }},
        {"HyphenationWords=", [](auto& o) { o.HyphenationWords.reset(); }},
        {"HyphenationWords=,", [](auto&) {}},
        {"HyphenationWords=5,1", [](auto& o) { o.HyphenationWords.reset().set(kBegin); }},
        {"HyphenationWords=,x,3,3,", [](auto& o) { o.HyphenationWords.reset().set(kConst); }},
        {"HyphenationWords=15,-1,0x3,$E, 4,", [](auto& o) { o.HyphenationWords.reset().set(kSemicolon).set(kVar); }},
        {"Layout=0\nIndentBegin=0", [](auto& o) {
             o.Layout = TLayout::Classic;
             o.IndentBegin = false;
         }},
        {"Layout=2", [](auto&) {}},
        {"Layout=-1", [](auto&) {}},
        {"Layout=modern", [](auto&) {}},
        {"[Other]\nStep=9", [](auto&) {}},
    };
    for (const auto& c : cases) {
        WriteText(std::string("[Converting]\n") + c.lines + "\n");
        TFormatOptions expected = NonDefaultOptions();
        c.change(expected);
        TFormatOptions loaded = NonDefaultOptions();
        LoadSettings(path_, loaded);
        ExpectSameOptions(loaded, expected, c.lines);
    }
}

TEST_F(SettingsFileTest, SaveKeepsEveryForeignLine) {
    const std::string placement = "[TMainFormMainForm]\r\nFlags=0\r\nShowCmd=3\r\nMinMaxPos=-1,-1,-4,-4\r\n"
                                  "NormPos=10,20,630,460\r\n";
    WriteText("; written by hand\r\n" + placement + "\r\n[Converting]\r\nStep=9\r\nMine=x\r\n\r\n[Other]\r\nStep=5\r\n");
    SaveSettings(path_, DefaultOptions());
    EXPECT_EQ(ReadText(),
              "; written by hand\r\n" + placement +
                  "\r\n[Converting]\r\nStep=2\r\nMine=x\r\nCorrectIdentifiers=1\r\nWordsCorrecting=1\r\n"
                  "Hyphenation=0\r\nHyphenationWords=0,1,2,3,4,5,6,7,8,9,10,11,12,13,\r\nSuppressDouble=1\r\n"
                  "SuppressInBody=0\r\nLayout=0\r\nIndentBegin=0\r\n\r\n[Other]\r\nStep=5\r\n\r\n"
                  "[Preferences]\r\nAutosave=1\r\nAutoclose=1\r\nReplace=0\r\n");
    EXPECT_EQ(TIniFile(path_).ReadString(PlacementSection, "NormPos", ""), "10,20,630,460");
}

TEST_F(SettingsFileTest, RandomBytesKeepDefaultsAndTakeASave) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(1 + random() % 4000, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        WriteText(bytes);
        TFormatOptions loaded = DefaultOptions();
        LoadSettings(path_, loaded);
        ExpectSameOptions(loaded, DefaultOptions(), "random bytes " + std::to_string(round));

        SaveSettings(path_, NonDefaultOptions());
        EXPECT_EQ(ReadText().substr(0, bytes.size()), bytes);
        LoadSettings(path_, loaded);
        ExpectSameOptions(loaded, NonDefaultOptions(), "saved over random bytes " + std::to_string(round));
    }
}

TEST_F(SettingsFileTest, LoadingCreatesNothing) {
    const std::string missing = dir_ + "/config/zandrel.INI";
    TFormatOptions loaded = NonDefaultOptions();
    LoadSettings(missing, loaded);
    ExpectSameOptions(loaded, NonDefaultOptions(), "missing file");
    EXPECT_FALSE(fs::exists(dir_ + "/config"));
}

TEST_F(SettingsFileTest, FailedSaveRaisesUnableToWriteWithThePath) {
    WriteText("[Converting]\r\nStep=9\r\n");
    for (const auto& target : {path_ + "/zandrel.INI", dir_}) {
        try {
            SaveSettings(target, DefaultOptions());
            ADD_FAILURE() << "no error for " << target;
        } catch (const EWriteError& error) {
            EXPECT_EQ(error.Message(), "Unable to write to " + target);
        }
    }
    EXPECT_EQ(ReadText(), "[Converting]\r\nStep=9\r\n");
}

}  // namespace
}  // namespace zandrel
