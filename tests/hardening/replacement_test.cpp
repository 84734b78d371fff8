// Files replaced in place by zandrel-fmt against what happens around a run:
// a kill at any moment, a second run over the same tree at the same time,
// files of other users. After each, every source name holds its whole
// original or its whole result, and every backup the original.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "hardening/hardening_support.h"

extern char** environ;

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

// A unit that formatting changes on every line, with identifiers of its own.
std::string UnitSource(int number) {
    const std::string name = "Unit" + std::to_string(number);
    std::string text = "unit " + name + ";\r\ninterface\r\nimplementation\r\nprocedure P" + name + ";\r\nbegin\r\n";
    for (int i = 0; i < 40; ++i)
        text += "if A" + std::to_string(i) + "=" + std::to_string(number) + " then B" + std::to_string(i) + ":=C;\r\n";
    return text + "end;\r\nend.\r\n";
}

// A tree of sources in a few folders, with the result each must end with.
class SourceTree {
public:
    SourceTree(const TempDir& dir, const std::string& name, int count) : root_(dir.File(name)) {
        for (int i = 0; i < count; ++i) {
            const std::string folder = root_ + "/f" + std::to_string(i % 4);
            fs::create_directories(folder);
            originals_[folder + "/u" + std::to_string(i) + ".pas"] = UnitSource(i);
        }
        Restore();
    }

    const std::string& Root() const { return root_; }
    const std::map<std::string, std::string>& Originals() const { return originals_; }

    // Every file back to its original, except where it already is.
    void Restore() const {
        for (const auto& [path, text] : originals_)
            if (TempDir::Read(path) != text) WriteFile(path, text);
    }

    // The results of a whole run, as they stand on disk now.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const auto& [path, text] : originals_) contents[path] = TempDir::Read(path);
        return contents;
    }

    // The first name whose content is neither its original nor its result,
    // or whose backup is not the original; empty when all are whole.
    std::string FirstBroken(const std::map<std::string, std::string>& results) const {
        for (const auto& [path, original] : originals_) {
            if (!fs::exists(path)) return path + " is missing";
            const std::string now = TempDir::Read(path);
            if (now != original && now != results.at(path)) return path + " holds neither text";
            const std::string backup = path.substr(0, path.size() - 4) + ".~pa";
            if (fs::exists(backup) && TempDir::Read(backup) != original) return backup + " is not the original";
        }
        return {};
    }

    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (int i = 0; i < 4; ++i)
            for (const std::string& name : LeftoverTemporaries(root_ + "/f" + std::to_string(i))) found.push_back(name);
        return found;
    }

private:
    std::string root_;
    std::map<std::string, std::string> originals_;
};

// zandrel-fmt started without waiting for it, so that it can be killed.
class Child {
public:
    explicit Child(const std::string& command) {
        const std::string shell = "exec env " + command + " > /dev/null 2>&1 < /dev/null";
        const char* argv[] = {"sh", "-c", shell.c_str(), nullptr};
        if (::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    }
    ~Child() { Wait(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    void Kill() const { ::kill(pid_, SIGKILL); }
    // The exit status, -1 when killed.
    int Wait() {
        if (pid_ <= 0) return status_;
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

std::string InPlaceCommand(const TempDir& dir, const std::string& tree, const std::string& flags = {}) {
    return "XDG_CONFIG_HOME=" + Quote(dir.Path().string()) + " " + std::string(ZANDREL_FMT) + " -q --in-place -j 8 " +
           "--dictionary " + Quote(dir.File("words.lst")) + " " + flags + " " + Quote(tree);
}

class InPlaceTest : public ::testing::Test {
protected:
    // A folder anyone may write, in one only its owner may: what another
    // user meets in a shared tree.
    std::string OpenFolder() {
        const std::string folder = dir_.File("open");
        fs::create_directories(folder);
        EXPECT_EQ(::chmod(folder.c_str(), 0777), 0);
        EXPECT_EQ(::chmod(dir_.Path().c_str(), 0755), 0);
        return folder;
    }
    static std::string WriteWithMode(const std::string& path, const std::string& text, mode_t mode) {
        WriteFile(path, text);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    }
    TempDir dir_;
};

TEST_F(InPlaceTest, AKillAtAnyMomentLeavesEveryNameWholeAndTheNextRunClearsUp) {
    // On a tmpfs where one can be mounted: a kill does not care whether the
    // data reached the disk, and a busy disk's flushes would make the runs
    // slow for nothing.
    std::unique_ptr<TmpfsMount> tmpfs;
    if (PrivateMounts()) tmpfs = std::make_unique<TmpfsMount>(dir_.File("fast"), "size=64m");
    const TempDir& place = dir_;
    const std::string root = tmpfs && tmpfs->Error().empty() ? "fast/" : "";
    SourceTree expected(place, root + "expected", 300);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Child(InPlaceCommand(dir_, expected.Root())).Wait(), 0);
    const auto runTime = std::chrono::steady_clock::now() - started;
    const std::map<std::string, std::string> resultsThere = expected.Contents();

    SourceTree tree(place, root + "tree", 300);
    std::map<std::string, std::string> results;
    for (const auto& [path, result] : resultsThere)
        results[tree.Root() + path.substr(expected.Root().size())] = result;

    std::mt19937 random(24);
    std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
    // Twenty kills, or, on a busy machine, as many as a few seconds allow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int killedMidway = 0;
    for (int kill = 0; kill < 20 && (kill < 5 || std::chrono::steady_clock::now() < deadline); ++kill) {
        tree.Restore();
        Child run(InPlaceCommand(dir_, tree.Root()));
        ASSERT_TRUE(run.Started());
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        run.Kill();
        if (run.Wait() == -1) ++killedMidway;
        const std::string broken = tree.FirstBroken(results);
        ASSERT_EQ(broken, "") << "after kill " << kill;
    }
    EXPECT_GT(killedMidway, 0) << "no run was killed before it ended";

    // The next whole run finishes the work and removes what the killed ones left.
    ASSERT_EQ(Child(InPlaceCommand(dir_, tree.Root())).Wait(), 0);
    EXPECT_EQ(tree.Contents(), results);
    EXPECT_EQ(tree.Leftovers(), std::vector<std::string>{});
}

TEST_F(InPlaceTest, TwoRunsAtTheSameTimeLoseNoOriginalAndNoDictionaryEntry) {
    SourceTree tree(dir_, "tree", 400);
    const std::string words = dir_.File("words.lst");
    Child first(InPlaceCommand(dir_, tree.Root(), "--layout classic --save-dictionary"));
    Child second(InPlaceCommand(dir_, tree.Root(), "--layout classic --save-dictionary"));
    const int firstStatus = first.Wait();
    const int secondStatus = second.Wait();
    EXPECT_TRUE(firstStatus == 0 || firstStatus == 2) << firstStatus;
    EXPECT_TRUE(secondStatus == 0 || secondStatus == 2) << secondStatus;

    // A file the other run held was passed over; one more run does it.
    ASSERT_EQ(Child(InPlaceCommand(dir_, tree.Root())).Wait(), 0);
    for (const auto& [path, original] : tree.Originals()) {
        const std::string backup = path.substr(0, path.size() - 4) + ".~pa";
        ASSERT_EQ(TempDir::Read(backup), original) << backup;
        ASSERT_NE(TempDir::Read(path), original) << path;
    }
    EXPECT_EQ(tree.Leftovers(), std::vector<std::string>{});
}

TEST_F(InPlaceTest, TwoDictionarySavesAtTheSameTimeKeepEachOthersEntries) {
    const std::string words = dir_.Write("words.lst", "OldEntry\r\n");
    const std::string command = "XDG_CONFIG_HOME=" + Quote(dir_.Path().string()) + " " + std::string(ZANDREL_FMT) +
                                " -q --check --layout classic --save-dictionary --dictionary " + Quote(words) + " ";
    // Each round two files whose new identifiers differ only in their names.
    std::vector<std::string> entries{"OldEntry"};
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Child>> runs;
        for (const char* kind : {"First", "Second"}) {
            const std::string prefix = std::string(kind) + std::to_string(round) + "Name";
            std::string text;
            for (int i = 0; i < 20000; ++i) text += prefix + std::to_string(i) + ":=1;\r\n";
            entries.push_back(prefix + "0");
            entries.push_back(prefix + "19999");
            runs.push_back(std::make_unique<Child>(command + Quote(dir_.Write(prefix + ".pas", text))));
        }
        for (const auto& run : runs) EXPECT_EQ(run->Wait(), 1);
    }
    const std::string saved = TempDir::Read(words);
    for (const std::string& entry : entries) EXPECT_NE(saved.find(entry + "\r\n"), std::string::npos) << entry;
    EXPECT_EQ(LeftoverTemporaries(dir_.Path().string()), std::vector<std::string>{});
}

TEST_F(InPlaceTest, AFileAnotherRunHoldsIsPassedOverWithAMessage) {
    const std::string held = dir_.Write("held.pas", "x:=1;");
    const std::string free = dir_.Write("free.pas", "y:=2;");
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const ChildResult run = RunZandrelFmt(dir_.Path().string(), "--in-place " + Quote(held) + " " + Quote(free));
    ::close(fd);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(held + ": error: in use by another run; not formatted\n"), std::string::npos) << run.Err;
    EXPECT_EQ(TempDir::Read(held), "x:=1;");
    EXPECT_FALSE(fs::exists(dir_.File("held.~pa")));
    EXPECT_EQ(TempDir::Read(free), "y := 2;\n");
}

TEST_F(InPlaceTest, TheResultKeepsTheOwnerGroupAndModeOfTheOriginal) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string source = dir_.Write("theirs.pas", "x:=1;");
    ASSERT_EQ(::chown(source.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    ASSERT_EQ(RunZandrelFmt(dir_.Path().string(), "--in-place " + Quote(source)).Status, 0);
    for (const std::string& path : {source, dir_.File("theirs.~pa")}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
        EXPECT_EQ(info.st_uid, 65534u) << path;
        EXPECT_EQ(info.st_gid, 65534u) << path;
        EXPECT_EQ(info.st_mode & 07777, 0640u) << path;
    }
    EXPECT_EQ(TempDir::Read(source), "x := 1;\n");
}

TEST_F(InPlaceTest, AFileTheUserMayNotWriteIsRefusedWhereTheFolderWouldAllowARename) {
    const std::string folder = OpenFolder();
    const std::string source = WriteWithMode(folder + "/readonly.pas", "x:=1;", 0444);
    bool possible = true;
    const std::string prefix = AsOtherUser(possible);
    if (!possible) GTEST_SKIP() << "zandrel-fmt cannot be run as another user than root here";
    // The other user writes its messages into the folder it may write.
    const ChildResult run = RunZandrelFmt(folder, "--in-place --dictionary /dev/null " + Quote(source), {}, prefix);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(source + ": error: Permission denied; not formatted\n"), std::string::npos) << run.Err;
    EXPECT_EQ(TempDir::Read(source), "x:=1;");
    EXPECT_FALSE(fs::exists(folder + "/readonly.~pa"));
    EXPECT_EQ(LeftoverTemporaries(folder), std::vector<std::string>{});
}

TEST_F(InPlaceTest, AProjectSettingsFileTheUserMayNotReadStopsTheCallBeforeAnyFileIsTouched) {
    const std::string folder = OpenFolder();
    const std::string settings = WriteWithMode(folder + "/.zandrel.ini", "[Converting]\r\nStep=4\r\n", 0);
    const std::string source = WriteWithMode(folder + "/a.pas", "x:=1;", 0666);
    bool possible = true;
    const std::string prefix = AsOtherUser(possible);
    if (!possible) GTEST_SKIP() << "zandrel-fmt cannot be run as another user than root here";
    const ChildResult run = RunZandrelFmt(folder, "--in-place --dictionary /dev/null " + Quote(source), {}, prefix);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, settings + ": error: Access denied\n");
    EXPECT_EQ(TempDir::Read(source), "x:=1;");
}

TEST_F(InPlaceTest, AFolderTheSearchCannotReadIsReportedAndTheOthersAreStillDone) {
    const std::string folder = OpenFolder();
    fs::create_directories(folder + "/tree/a");
    fs::create_directories(folder + "/tree/locked");
    fs::create_directories(folder + "/tree/z");
    WriteWithMode(folder + "/tree/a/a.pas", "x:=1;\n", 0666);
    WriteWithMode(folder + "/tree/locked/l.pas", "x:=1;\n", 0666);
    WriteWithMode(folder + "/tree/z/z.pas", "x:=1;\n", 0666);
    fs::permissions(folder + "/tree/locked", fs::perms::none);
    bool possible = true;
    const std::string prefix = AsOtherUser(possible);
    if (!possible) GTEST_SKIP() << "zandrel-fmt cannot be run as another user than root here";
    const ChildResult run = RunZandrelFmt(folder, "--check " + Quote(folder + "/tree"), {}, prefix);
    fs::permissions(folder + "/tree/locked", fs::perms::owner_all);
    EXPECT_EQ(run.Status, 2) << "a check that could not see every file does not pass";
    EXPECT_EQ(run.Err, folder + "/tree/locked: error: Permission denied; not searched\n");
    EXPECT_EQ(run.Out, folder + "/tree/a/a.pas\n" + folder + "/tree/z/z.pas\n");
}

}  // namespace
}  // namespace zandrel::testing
