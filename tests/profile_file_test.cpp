#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/exceptions.h"
#include "platform/file_io.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zandrel-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/test.INI";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteText(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string ReadText() const { return ReadWholeFile(path_); }

    std::string dir_;
    std::string path_;
};

TEST(ParseIntegerTest, AcceptsOnlyTheIntegerForms) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"40", 40},
        {"$10", 16},
        {"$fF", 255},
        {"   -7", -7},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"5 ", std::nullopt},
        {"- 5", std::nullopt},
        {"+", std::nullopt},
        {"$", std::nullopt},
        {"-$10", std::nullopt},
        {"$1g", std::nullopt},
        {"0x10", std::nullopt},  // only the profile's integer reads know "0x"
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(ProfileFileTest, ReadsKeysIgnoringCaseAndBlanks) {
    WriteText("Lead=before any section\r\n"
              "; Step=99\r\n"
              "[Other]\r\nStep=98\r\n"
              "  [ converting ]  trailing\r\n"
              "  STEP =  16  \r\n"
              "Step=97\r\n"
              "Empty=\r\n"
              "[Converting]\r\nLater=1\r\n");
    const TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("Converting", "step", "-"), "16");
    EXPECT_EQ(ini.ReadString("Converting", "Empty", "-"), "");
    EXPECT_EQ(ini.ReadString("Converting", "Later", "-"), "-");  // a repeated section is not read
    EXPECT_EQ(ini.ReadString("Converting", "Lead", "-"), "-");
    EXPECT_EQ(ini.ReadString("Missing", "Step", "-"), "-");
    EXPECT_EQ(TIniFile(dir_ + "/none.INI").ReadString("Converting", "Step", "-"), "-");
}

TEST_F(ProfileFileTest, ReadsIntegersWithHexadecimalForms) {
    struct Case {
        const char* value;
        std::int32_t expected;
    };
    const Case cases[] = {{"0x10", 16}, {"0X1f", 31}, {"$10", 16}, {"-3", -3}, {"0x", 5}, {"0x-1", 5}, {"abc", 5}, {"", 5}};
    for (const auto& c : cases) {
        WriteText(std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(TIniFile(path_).ReadInteger("S", "K", 5), c.expected) << c.value;
    }
    EXPECT_EQ(TIniFile(path_).ReadInteger("S", "Missing", 5), 5);
    WriteText("[S]\nOn=0x0\nYes=yes\nTwo=2\n");
    EXPECT_FALSE(TIniFile(path_).ReadBool("S", "On", true));
    EXPECT_TRUE(TIniFile(path_).ReadBool("S", "Yes", true));
    EXPECT_TRUE(TIniFile(path_).ReadBool("S", "Two", false));
}

TEST_F(ProfileFileTest, WriteChangesOnlyTheOneKey) {
    struct Case {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* after;
    };
    const Case cases[] = {
        {"replaces in place", "; note\r\n[A]\r\nx = 1 \r\nK=old\r\n[B]\r\nK=b\r\n", "a", "k",
         "; note\r\n[A]\r\nx = 1 \r\nk=new\r\n[B]\r\nK=b\r\n"},
        {"adds to the end of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "K",
         "[A]\r\nx=1\r\nK=new\r\n\r\n[B]\r\ny=2\r\n"},
        {"adds under a bare header", "[A]\r\n[B]\r\n", "A", "K", "[A]\r\nK=new\r\n[B]\r\n"},
        {"adds after a last line without line end", "[A]\nx=1", "A", "K", "[A]\nx=1\nK=new\n"},
        {"appends a new section", "[A]\nx=1\n", "B", "K", "[A]\nx=1\n\n[B]\nK=new\n"},
        {"appends after text without line end", "junk", "B", "K", "junk\r\n\r\n[B]\r\nK=new\r\n"},
        {"creates the file's text", "", "B", "K", "[B]\r\nK=new\r\n"},
        {"edits only the first of two sections", "[A]\rx=1\r[A]\rK=2\r", "A", "K", "[A]\rx=1\rK=new\r[A]\rK=2\r"},
    };
    for (const auto& c : cases) {
        WriteText(c.before);
        EXPECT_TRUE(WriteProfileString(path_, c.section, c.key, "new")) << c.name;
        EXPECT_EQ(ReadText(), c.after) << c.name;
        EXPECT_EQ(TIniFile(path_).ReadString(c.section, c.key, "-"), "new") << c.name;
    }
}

TEST_F(ProfileFileTest, WriteCreatesMissingFileAndKeepsPermissionBits) {
    TIniFile(path_).WriteInteger("S", "K", -12);
    EXPECT_EQ(ReadText(), "[S]\r\nK=-12\r\n");
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    TIniFile(path_).WriteBool("S", "K", true);
    EXPECT_EQ(ReadText(), "[S]\r\nK=1\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ProfileFileTest, FailedWriteRaisesUnableToWrite) {
    WriteText("[S]\r\nK=1\r\n");
    const std::string underFile = path_ + "/x.INI";  // its directory is a regular file
    const std::string isDirectory = dir_;
    for (const auto& target : {underFile, isDirectory, dir_ + "/missing/x.INI"}) {
        EXPECT_FALSE(WriteProfileString(target, "S", "K", "2")) << target;
        try {
            TIniFile(target).WriteString("S", "K", "2");
            ADD_FAILURE() << "no error for " << target;
        } catch (const EWriteError& error) {
            EXPECT_EQ(error.Message(), "Unable to write to " + target);
        }
    }
    EXPECT_EQ(ReadText(), "[S]\r\nK=1\r\n");
}

TEST_F(ProfileFileTest, RefusesNamesThatWouldNotReadBack) {
    WriteText("[S]\r\nK=1\r\n");
    EXPECT_FALSE(WriteProfileString(path_, "S", "K", "a\r\nK2=b"));
    EXPECT_FALSE(WriteProfileString(path_, "S", "A=B", "1"));
    EXPECT_FALSE(WriteProfileString(path_, "S", "", "1"));
    EXPECT_FALSE(WriteProfileString(path_, "S]", "K", "1"));
    EXPECT_EQ(ReadText(), "[S]\r\nK=1\r\n");
}

}  // namespace
}  // namespace zandrel
