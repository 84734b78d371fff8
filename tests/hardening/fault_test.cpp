// Faults of the file system while results, backups, words.lst and the
// settings file are written, and while a source is read. They are real
// faults, which root cannot step around: a tmpfs mounted read-only or filled
// up, a folder a user other than root may not write, a bind mount that no
// rename may replace, an immutable file; only a file that vanishes between
// its open and its read is injected. In every case the user's text survives
// on disk and the error names the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "hardening/hardening_support.h"
#include "platform/exceptions.h"
#include "platform/file_io.h"
#include "results/result_file.h"
#include "settings/settings_file.h"
#include "settings/words_file.h"
#include "textview/line_store.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

// 2,000 statements that all change when formatted (about 30 KB, 38 KB as a
// result) and as many new identifiers for the dictionary (about 20 KB).
std::string Source() {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "Ident" + std::to_string(i) + ":=" + std::to_string(i) + ";\r\n";
    return text;
}

constexpr const char* kOldResult = "old result\r\n";
constexpr const char* kOldWords = "OldEntry\r\n";

// A settings file with more in it than the room a full disk leaves.
std::string OldSettings() {
    return "[Converting]\r\nStep=3\r\n[Notes]\r\nText=" + std::string(20000, 'n') + "\r\n";
}

enum class Fault { ReadOnlyFileSystem, NoWritePermission, DiskFull, RenameBlocked };

const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::ReadOnlyFileSystem: return "ReadOnlyFileSystem";
    case Fault::NoWritePermission: return "NoWritePermission";
    case Fault::DiskFull: return "DiskFullDuringTheWrite";
    case Fault::RenameBlocked: return "RenameOverTheTargetFails";
    }
    return "";
}

// A folder with the files of one test, and the fault made in it. Skip() says
// why the fault cannot be made here.
class FaultyFolder {
public:
    FaultyFolder(const TempDir& dir, Fault fault) : fault_(fault), path_(dir.File("target")) {
        fs::create_directories(path_);
        if (fault == Fault::ReadOnlyFileSystem || fault == Fault::DiskFull) {
            if (!PrivateMounts()) {
                skip_ = "mounting is not permitted here, so no tmpfs can be read-only or full";
                return;
            }
            tmpfs_ = std::make_unique<TmpfsMount>(path_, "size=1m,mode=0755");
            skip_ = tmpfs_->Error();
        } else if (fault == Fault::RenameBlocked && !PrivateMounts()) {
            skip_ = "mounting is not permitted here, so no bind mount can block a rename";
        }
    }
    ~FaultyFolder() {
        binds_.clear();
        ::chmod(path_.c_str(), 0755);
    }

    // Makes the fault; target is the file the write under test replaces.
    void Break(const std::string& target) {
        switch (fault_) {
        case Fault::ReadOnlyFileSystem:
            if (!tmpfs_->MakeReadOnly()) skip_ = "the tmpfs cannot be made read-only here";
            break;
        case Fault::NoWritePermission: ::chmod(path_.c_str(), 0555); break;
        case Fault::DiskFull: tmpfs_->Fill(8192); break;
        case Fault::RenameBlocked:
            binds_.push_back(std::make_unique<BindMount>(target));
            if (!binds_.back()->Bound()) skip_ = "a file cannot be bind-mounted here";
            break;
        }
    }

    const std::string& Skip() const { return skip_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    Fault fault_;
    std::string path_;
    std::string skip_;
    std::unique_ptr<TmpfsMount> tmpfs_;
    std::vector<std::unique_ptr<BindMount>> binds_;
};

// How zandrel-fmt writes: the result beside the source, the result over the
// source (after a backup), the dictionary.
enum class Writer { ResultFile, InPlace, Dictionary };

const char* WriterName(Writer writer) {
    switch (writer) {
    case Writer::ResultFile: return "ResultFile";
    case Writer::InPlace: return "InPlace";
    case Writer::Dictionary: return "Dictionary";
    }
    return "";
}

class ZandrelFmtFaultTest : public ::testing::TestWithParam<std::tuple<Fault, Writer>> {
protected:
    TempDir dir_;
};

TEST_P(ZandrelFmtFaultTest, TheErrorNamesTheFileAndNoTextIsLost) {
    const auto [fault, writer] = GetParam();
    FaultyFolder folder(dir_, fault);
    if (!folder.Skip().empty()) GTEST_SKIP() << folder.Skip();
    const std::string source = folder.File("a.pas");
    const std::string words = folder.File("words.lst");
    const std::string result = folder.File("a.new");
    WriteFile(source, Source());
    WriteFile(words, kOldWords);
    WriteFile(result, kOldResult);
    const std::string target = writer == Writer::ResultFile ? result : writer == Writer::InPlace ? source : words;
    folder.Break(target);
    if (!folder.Skip().empty()) GTEST_SKIP() << folder.Skip();

    std::string arguments = "-j 1 --dictionary " + Quote(words) + " ";
    if (writer == Writer::InPlace) arguments += "--in-place ";
    if (writer == Writer::Dictionary) arguments += "--stdout --layout classic --save-dictionary ";
    bool otherUserPossible = true;
    const std::string prefix = fault == Fault::NoWritePermission ? AsOtherUser(otherUserPossible) : "";
    if (!otherUserPossible)
        GTEST_SKIP() << "zandrel-fmt cannot be run as another user than root here (no setpriv, or a build folder "
                        "only root may enter)";
    const ChildResult run = RunZandrelFmt(dir_.Path().string(), arguments + Quote(source), {}, prefix);

    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(target + ": error: "), std::string::npos) << run.Err;
    EXPECT_EQ(TempDir::Read(source), Source()) << "the source is intact under its own name";
    EXPECT_EQ(TempDir::Read(words), kOldWords);
    EXPECT_EQ(TempDir::Read(result), kOldResult) << "an old result is replaced whole or not at all";
    EXPECT_FALSE(fs::exists(folder.File("a.~pa"))) << "a backup made is moved back when the write fails";
    EXPECT_EQ(LeftoverTemporaries(folder.Path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Hardening, ZandrelFmtFaultTest,
                         ::testing::Combine(::testing::Values(Fault::ReadOnlyFileSystem, Fault::NoWritePermission,
                                                              Fault::DiskFull, Fault::RenameBlocked),
                                            ::testing::Values(Writer::ResultFile, Writer::InPlace, Writer::Dictionary)),
                         [](const ::testing::TestParamInfo<ZandrelFmtFaultTest::ParamType>& info) {
                             return std::string(FaultName(std::get<0>(info.param))) + "_" +
                                    WriterName(std::get<1>(info.param));
                         });

// The desktop program's writers, called in this process: a result or a saved
// window, words.lst, the settings file. Each returns the error as the
// program shows it, empty when the write went through.
struct DesktopWriter {
    const char* Name;
    const char* FileName;
    std::string (*OldContent)();
    std::string (*Write)(const std::string& path);
};

template <typename Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const EInOutError& error) {
        return error.Path() + ": " + error.Message();
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

const DesktopWriter kDesktopWriters[] = {
    {"ResultOrSavedWindow", "unit1.new", [] { return std::string(kOldResult); },
     [](const std::string& path) { return ErrorOf([&] { WriteFileAtomically(path, Source()); }); }},
    {"Dictionary", "words.lst", [] { return std::string(kOldWords); },
     [](const std::string& path) {
         IdentifierDictionary dictionary;
         for (int i = 0; i < 2000; ++i) dictionary.Add("Ident" + std::to_string(i));
         return ErrorOf([&] { SaveDictionary(path, dictionary); });
     }},
    {"SettingsFile", "zandrel.INI", OldSettings,
     [](const std::string& path) { return ErrorOf([&] { SaveSettings(path, DefaultOptions()); }); }},
};

void PrintTo(const DesktopWriter& writer, std::ostream* out) { *out << writer.Name; }

class DesktopFaultTest : public ::testing::TestWithParam<std::tuple<Fault, DesktopWriter>> {
protected:
    TempDir dir_;
};

TEST_P(DesktopFaultTest, TheErrorNamesTheFileAndTheOldFileStaysWhole) {
    const auto& [fault, writer] = GetParam();
    FaultyFolder folder(dir_, fault);
    if (!folder.Skip().empty()) GTEST_SKIP() << folder.Skip();
    const std::string target = folder.File(writer.FileName);
    WriteFile(target, writer.OldContent());
    folder.Break(target);
    if (!folder.Skip().empty()) GTEST_SKIP() << folder.Skip();

    std::string error;
    if (fault == Fault::NoWritePermission && ::geteuid() == 0) {
        // As the unprivileged user for the write only; this test starts no thread.
        ASSERT_EQ(::seteuid(65534), 0);
        error = writer.Write(target);
        ASSERT_EQ(::seteuid(0), 0);
    } else {
        error = writer.Write(target);
    }
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(TempDir::Read(target), writer.OldContent());
    EXPECT_EQ(LeftoverTemporaries(folder.Path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Hardening, DesktopFaultTest,
                         ::testing::Combine(::testing::Values(Fault::ReadOnlyFileSystem, Fault::NoWritePermission,
                                                              Fault::DiskFull, Fault::RenameBlocked),
                                            ::testing::ValuesIn(kDesktopWriters)),
                         [](const ::testing::TestParamInfo<DesktopFaultTest::ParamType>& info) {
                             return std::string(FaultName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).Name;
                         });

// A backup that cannot be replaced: the write over the file it would keep
// does not happen, by zandrel-fmt in place and for an input that is its own
// ".new" name, and by the desktop program's backup before Save As.
class ImmutableBackupTest : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(ImmutableBackupTest, NothingIsWrittenOverAFileWhoseBackupCannotBeMade) {
    struct Case {
        const char* Input;
        const char* Backup;
        const char* Flags;
    };
    for (const Case& c : {Case{"a.pas", "a.~pa", "--in-place"}, Case{"b.new", "b.~ne", ""}}) {
        SCOPED_TRACE(c.Input);
        const std::string input = dir_.Write(c.Input, Source());
        const std::string backup = dir_.Write(c.Backup, "older backup\r\n");
        const ImmutableFile locked(backup);
        if (!locked.Set()) GTEST_SKIP() << "files cannot be made immutable here (needs CAP_LINUX_IMMUTABLE)";
        const ChildResult run = RunZandrelFmt(
            dir_.Path().string(), "--dictionary " + Quote(dir_.File("words.lst")) + " " + c.Flags + " " + Quote(input));
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find(input + ": error: Cannot make a backup of " + input), std::string::npos) << run.Err;
        EXPECT_EQ(TempDir::Read(input), Source());
        EXPECT_EQ(TempDir::Read(backup), "older backup\r\n");

        EXPECT_FALSE(MakeBackup(input));
        EXPECT_EQ(TempDir::Read(input), Source());
        EXPECT_EQ(TempDir::Read(backup), "older backup\r\n");
    }
}

// The injected read fault, armed for this process's own reads while alive.
class ReadFault {
public:
    ReadFault(const std::string& path, long after, bool vanish) {
        ::setenv("ZANDREL_READ_FAULT_FILE", path.c_str(), 1);
        ::setenv("ZANDREL_READ_FAULT_AFTER", std::to_string(after).c_str(), 1);
        if (vanish) ::setenv("ZANDREL_READ_FAULT_VANISH", "1", 1);
    }
    ~ReadFault() {
        ::unsetenv("ZANDREL_READ_FAULT_FILE");
        ::unsetenv("ZANDREL_READ_FAULT_AFTER");
        ::unsetenv("ZANDREL_READ_FAULT_VANISH");
    }
    ReadFault(const ReadFault&) = delete;
    ReadFault& operator=(const ReadFault&) = delete;

    // The same fault for a child, as the start of its command.
    static std::string ForChild(const std::string& path, long after, bool vanish) {
        return "LD_PRELOAD=" + Quote(ZANDREL_READ_FAULT_LIBRARY) + " ZANDREL_READ_FAULT_FILE=" + Quote(path) +
               " ZANDREL_READ_FAULT_AFTER=" + std::to_string(after) + (vanish ? " ZANDREL_READ_FAULT_VANISH=1" : "");
    }
};

struct ReadFailure {
    const char* Name;
    long After;   // bytes read before the failure
    bool Vanish;  // the file is gone by the time of the failing read
};

const ReadFailure kReadFailures[] = {
    {"FileVanishesBetweenOpenAndRead", 0, true},
    {"ReadFailsPartWay", 65536, false},
};

void PrintTo(const ReadFailure& failure, std::ostream* out) { *out << failure.Name; }

class ReadFailureTest : public ::testing::TestWithParam<ReadFailure> {
protected:
    // Big enough that reading it takes more than one read.
    static std::string BigSource() {
        std::string text;
        while (text.size() < 200000) text += Source();
        return text;
    }
    TempDir dir_;
};

TEST_P(ReadFailureTest, ZandrelFmtNamesTheFileWritesNothingForItAndGoesOn) {
    const ReadFailure& failure = GetParam();
    const std::string first = dir_.Write("first.pas", "x:=1;");
    const std::string failing = dir_.Write("failing.pas", BigSource());
    const std::string last = dir_.Write("last.pas", "z:=3;");
    for (const char* flags : {"", "--in-place"}) {
        SCOPED_TRACE(flags[0] == '\0' ? "result file" : flags);
        if (!fs::exists(failing)) WriteFile(failing, BigSource());
        const ChildResult run =
            RunZandrelFmt(dir_.Path().string(),
                          "-j 1 --dictionary " + Quote(dir_.File("words.lst")) + " " + flags + " " + Quote(first) + " " + Quote(failing) + " " + Quote(last),
                          ReadFault::ForChild(failing, failure.After, failure.Vanish));
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find(failing + ": error: "), std::string::npos) << run.Err;
        EXPECT_FALSE(fs::exists(dir_.File("failing.new")));
        EXPECT_FALSE(fs::exists(dir_.File("failing.~pa"))) << "no backup, as nothing is written over the file";
        if (failure.Vanish) {
            EXPECT_FALSE(fs::exists(failing)) << "nothing is put in place of a file gone";
        } else {
            EXPECT_EQ(TempDir::Read(failing), BigSource());
        }
        const bool inPlace = flags[0] != '\0';
        EXPECT_EQ(TempDir::Read(inPlace ? first : dir_.File("first.new")), "x := 1;\n");
        EXPECT_EQ(TempDir::Read(inPlace ? last : dir_.File("last.new")), "z := 3;\n");
        WriteFile(first, "x:=1;");
        WriteFile(last, "z:=3;");
    }
}

TEST_P(ReadFailureTest, TheDesktopLoadNamesTheFile) {
    const ReadFailure& failure = GetParam();
    const std::string failing = dir_.Write("failing.pas", BigSource());
    TBigTextStore store;
    std::string error;
    {
        const ReadFault fault(failing, failure.After, failure.Vanish);
        error = ErrorOf([&] { store.LoadFromFile(failing); });
    }
    EXPECT_EQ(error.rfind(failing + ": ", 0), 0u) << error;
    if (!failure.Vanish) {
        EXPECT_EQ(TempDir::Read(failing), BigSource());
    }
}

INSTANTIATE_TEST_SUITE_P(Hardening, ReadFailureTest, ::testing::ValuesIn(kReadFailures),
                         [](const ::testing::TestParamInfo<ReadFailure>& info) { return std::string(info.param.Name); });

// Files too big for the memory a process is given: a dictionary and a
// settings file, read by zandrel-fmt and by the desktop program's readers.
struct BigFile {
    const char* Name;
    const char* FileName;
    std::string (*Content)();
    const char* Flags;  // how zandrel-fmt is pointed at it
    void (*Load)(const std::string& path);
};

constexpr long kMemoryLimitKilobytes = 48 * 1024;

const BigFile kBigFiles[] = {
    {"Dictionary", "words.lst",
     [] {
         std::string text;
         for (int i = 0; text.size() < 16 * 1024 * 1024; ++i) text += "Identifier" + std::to_string(i) + "\r\n";
         return text;
     },
     "--dictionary",
     [](const std::string& path) {
         IdentifierDictionary dictionary;
         LoadDictionary(path, dictionary);
     }},
    {"SettingsFile", "big.ini",
     [] { return "[Converting]\r\nStep=3\r\n" + std::string(64 * 1024 * 1024, 'n'); }, "--settings",
     [](const std::string& path) {
         TFormatOptions options;
         LoadSettings(path, options);
     }},
    // Read by the desktop program only: zandrel-fmt reports a source too big
    // as it reports a source it cannot read.
    {"SourceFile", "big.pas", [] { return std::string(64 * 1024 * 1024, ' '); }, nullptr,
     [](const std::string& path) {
         TBigTextStore store;
         store.LoadFromFile(path);
     }},
};

void PrintTo(const BigFile& file, std::ostream* out) { *out << file.Name; }

class OutOfMemoryTest : public ::testing::TestWithParam<BigFile> {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    }
    TempDir dir_;
};

class OutOfMemoryForZandrelFmtTest : public OutOfMemoryTest {};

TEST_P(OutOfMemoryForZandrelFmtTest, ZandrelFmtSaysSoNamingTheFileAndTouchesNoSource) {
    const BigFile& big = GetParam();
    const std::string path = dir_.Write(big.FileName, big.Content());
    // Two sources, so that the whole dictionary is read.
    const std::string source = dir_.Write("a.pas", "x:=1;");
    const std::string other = dir_.Write("b.pas", "y:=2;");
    const ChildResult run = RunZandrelFmt(
        dir_.Path().string(),
        "-j 1 --in-place " + std::string(big.Flags) + " " + Quote(path) + " " + Quote(source) + " " + Quote(other), {},
        "sh -c 'ulimit -v " + std::to_string(kMemoryLimitKilobytes) + "; exec \"$0\" \"$@\"'");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, path + ": error: Out of memory\n");
    EXPECT_EQ(TempDir::Read(source), "x:=1;");
    EXPECT_EQ(TempDir::Read(other), "y:=2;");
}

TEST_P(OutOfMemoryTest, TheDesktopReaderRaisesItsErrorNamingTheFile) {
    const BigFile& big = GetParam();
    const std::string path = dir_.Write(big.FileName, big.Content());
    // In a child of its own, so that the limit binds nothing else.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{kMemoryLimitKilobytes * 1024, kMemoryLimitKilobytes * 1024};
        ::setrlimit(RLIMIT_AS, &limit);
        std::string message = "no error";
        try {
            big.Load(path);
        } catch (const std::exception& error) {
            message = error.what();
        }
        ::write(channel[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(message, path + ": Out of memory");
}

INSTANTIATE_TEST_SUITE_P(Hardening, OutOfMemoryTest, ::testing::ValuesIn(kBigFiles),
                         [](const ::testing::TestParamInfo<BigFile>& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Hardening, OutOfMemoryForZandrelFmtTest, ::testing::ValuesIn(kBigFiles, kBigFiles + 2),
                         [](const ::testing::TestParamInfo<BigFile>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zandrel::testing
