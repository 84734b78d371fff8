// The diff zandrel-fmt shows: exact hunks for small edits, and for any pair of
// texts a diff that patches the old lines into the new ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/unified_diff.h"

namespace zandrel::testing {
namespace {

using Lines = std::vector<std::string>;
using cli::UnifiedDiff;
using namespace std::string_literals;

Lines Numbered(int count) {
    Lines lines;
    for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i));
    return lines;
}

Lines Edited(Lines lines, std::size_t at, std::size_t erase, const Lines& insert) {
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(at);
    const auto next = lines.erase(first, first + static_cast<std::ptrdiff_t>(erase));
    lines.insert(next, insert.begin(), insert.end());
    return lines;
}

TEST(UnifiedDiff, EqualTextsGiveNothing) {
    EXPECT_EQ(UnifiedDiff({}, {}, "a", "b"), "");
    EXPECT_EQ(UnifiedDiff(Numbered(50), Numbered(50), "a", "b"), "");
    EXPECT_EQ(UnifiedDiff({std::string("x\0y", 3)}, {std::string("x\0y", 3)}, "a", "b"), "");
}

struct HunkCase {
    const char* Behaviour;
    Lines Old;
    Lines New;
    std::string Hunks;
};

TEST(UnifiedDiff, SmallEditsGiveTheExpectedHunks) {
    const Lines ten = Numbered(10);
    const HunkCase cases[] = {
        {"insertion at the start", ten, Edited(ten, 0, 0, {"new"}), "@@ -1,3 +1,4 @@\n+new\n 1\n 2\n 3\n"},
        {"insertion in the middle", ten, Edited(ten, 5, 0, {"new", "two"}),
         "@@ -3,6 +3,8 @@\n 3\n 4\n 5\n+new\n+two\n 6\n 7\n 8\n"},
        {"insertion at the end", ten, Edited(ten, 10, 0, {"new"}), "@@ -8,3 +8,4 @@\n 8\n 9\n 10\n+new\n"},
        {"deletion at the start", ten, Edited(ten, 0, 2, {}), "@@ -1,5 +1,3 @@\n-1\n-2\n 3\n 4\n 5\n"},
        {"deletion in the middle", ten, Edited(ten, 4, 1, {}), "@@ -2,7 +2,6 @@\n 2\n 3\n 4\n-5\n 6\n 7\n 8\n"},
        {"deletion at the end", ten, Edited(ten, 9, 1, {}), "@@ -7,4 +7,3 @@\n 7\n 8\n 9\n-10\n"},
        {"change at the start", ten, Edited(ten, 0, 1, {"one"}), "@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n"},
        {"change in the middle", ten, Edited(ten, 4, 2, {"five"}),
         "@@ -2,8 +2,7 @@\n 2\n 3\n 4\n-5\n-6\n+five\n 7\n 8\n 9\n"},
        {"change at the end", ten, Edited(ten, 9, 1, {"ten"}), "@@ -7,4 +7,4 @@\n 7\n 8\n 9\n-10\n+ten\n"},
        {"changes six lines apart share a hunk", Numbered(20), Edited(Edited(Numbered(20), 11, 1, {"b"}), 4, 1, {"a"}),
         "@@ -2,14 +2,14 @@\n 2\n 3\n 4\n-5\n+a\n 6\n 7\n 8\n 9\n 10\n 11\n-12\n+b\n 13\n 14\n 15\n"},
        {"changes seven lines apart get a hunk each", Numbered(20),
         Edited(Edited(Numbered(20), 12, 1, {"b"}), 4, 1, {"a"}),
         "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+a\n 6\n 7\n 8\n@@ -10,7 +10,7 @@\n 10\n 11\n 12\n-13\n+b\n 14\n 15\n 16\n"},
        {"empty old file", {}, {"a", "b"}, "@@ -0,0 +1,2 @@\n+a\n+b\n"},
        {"empty new file", {"a", "b", "c"}, {}, "@@ -1,3 +0,0 @@\n-a\n-b\n-c\n"},
        {"one line file changed", {"a"}, {"b"}, "@@ -1 +1 @@\n-a\n+b\n"},
        {"lines differing only past a NUL byte", {std::string("x\0a", 3)}, {std::string("x\0b", 3)},
         "@@ -1 +1 @@\n-x\0a\n+x\0b\n"s},
    };
    for (const HunkCase& c : cases)
        EXPECT_EQ(UnifiedDiff(c.Old, c.New, "old.pas", "new.pas"), "--- old.pas\n+++ new.pas\n" + c.Hunks)
            << c.Behaviour;
}

TEST(UnifiedDiff, ALastLineWithoutLineEndIsMarkedAsPatchExpects) {
    using cli::FinalLineEnds;
    const std::string marker = "\\ No newline at end of file\n";
    const struct {
        Lines Old, New;
        FinalLineEnds Ends;
        std::string Hunks;
    } cases[] = {
        // Only the line end comes: the equal last line is still a change.
        {{"a", "b"}, {"a", "b"}, {false, true}, "@@ -1,2 +1,2 @@\n a\n-b\n" + marker + "+b\n"},
        {{"a"}, {"a", "b"}, {false, true}, "@@ -1 +1,2 @@\n-a\n" + marker + "+a\n+b\n"},
        {{"a", "b"}, {"a"}, {true, false}, "@@ -1,2 +1 @@\n-a\n-b\n+a\n" + marker},
        {{"x", "a"}, {"y", "a"}, {false, true}, "@@ -1,2 +1,2 @@\n-x\n-a\n" + marker + "+y\n+a\n"},
        // Neither ends: the last line stays context, marked once.
        {{"x", "a"}, {"y", "a"}, {false, false}, "@@ -1,2 +1,2 @@\n-x\n+y\n a\n" + marker},
        // A change far from the end leaves the end unmarked.
        {Numbered(9), Edited(Numbered(9), 0, 1, {"one"}), {false, false}, "@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnifiedDiff(c.Old, c.New, "old.pas", "new.pas", 3, c.Ends), "--- old.pas\n+++ new.pas\n" + c.Hunks);
    EXPECT_EQ(UnifiedDiff({"a"}, {"a"}, "old", "new", 3, {false, false}), "");
}

TEST(UnifiedDiff, ContextWidthIsTheCallersChoice) {
    const Lines ten = Numbered(10);
    EXPECT_EQ(UnifiedDiff(ten, Edited(ten, 4, 1, {"five"}), "a", "b", 1),
              "--- a\n+++ b\n@@ -4,3 +4,3 @@\n 4\n-5\n+five\n 6\n");
    EXPECT_EQ(UnifiedDiff(ten, Edited(ten, 4, 0, {"new"}), "a", "b", 0), "--- a\n+++ b\n@@ -4,0 +5 @@\n+new\n");
}

// Applies a diff as patch would, checking the header, every context and
// removed line, the hunk counts, and that hunks carry just the context asked
// for. Returns nothing, after reporting, when any of it is wrong.
class PatchCheck {
public:
    PatchCheck(const Lines& old, std::size_t context) : old_(old), context_(context) {}

    std::optional<Lines> Apply(const std::string& diff) {
        std::vector<std::string> lines = SplitLines(diff);
        if (lines.size() < 3 || lines[0].rfind("--- ", 0) != 0 || lines[1].rfind("+++ ", 0) != 0) {
            Fail("no header");
            return std::nullopt;
        }
        std::size_t at = 2;
        while (at < lines.size())
            if (!ApplyHunk(lines, at)) return std::nullopt;
        result_.insert(result_.end(), old_.begin() + static_cast<std::ptrdiff_t>(oldAt_), old_.end());
        return result_;
    }

private:
    static Lines SplitLines(const std::string& text) {
        Lines lines;
        std::size_t begin = 0;
        for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
            lines.push_back(text.substr(begin, end - begin));
        EXPECT_EQ(begin, text.size()) << "last line without a line end";
        return lines;
    }

    // "a,b" or "a" (a count of one); an empty range names the line before it.
    static bool ParseRange(std::istringstream& in, char sign, std::size_t& begin, std::size_t& count) {
        char c = 0;
        count = 1;
        if (!(in >> c) || c != sign || !(in >> begin)) return false;
        if (in.peek() == ',') in.get(), in >> count;
        if (count > 0) --begin;
        return static_cast<bool>(in);
    }

    bool ApplyHunk(const Lines& lines, std::size_t& at) {
        std::istringstream header(lines[at++]);
        std::string marker;
        std::size_t oldBegin, oldCount, newBegin, newCount;
        if (!(header >> marker) || marker != "@@" || !ParseRange(header, '-', oldBegin, oldCount) ||
            !ParseRange(header, '+', newBegin, newCount) || !(header >> marker) || marker != "@@")
            return Fail("bad hunk header " + lines[at - 1]);
        if (oldBegin < oldAt_ + (hunks_ > 0 ? 1 : 0)) return Fail("hunks overlap or touch");
        result_.insert(result_.end(), old_.begin() + static_cast<std::ptrdiff_t>(oldAt_),
                       old_.begin() + static_cast<std::ptrdiff_t>(oldBegin));
        oldAt_ = oldBegin;
        if (result_.size() != newBegin) return Fail("new start does not match");
        const std::size_t oldEnd = oldBegin + oldCount;
        const std::size_t newEnd = newBegin + newCount;
        std::vector<std::size_t> contextRuns{0};
        bool afterChange = false;
        while (at < lines.size() && lines[at].rfind("@@", 0) != 0) {
            const std::string& line = lines[at++];
            if (line.empty() || (line[0] != '+' && oldAt_ >= oldEnd) || (line[0] == '+' && result_.size() >= newEnd))
                return Fail("hunk longer than its header says");
            const std::string text = line.substr(1);
            if (line[0] == ' ' || line[0] == '-') {
                if (old_[oldAt_++] != text) return Fail("context or removed line does not match");
                if (line[0] == ' ') result_.push_back(text);
            } else if (line[0] == '+') {
                result_.push_back(text);
            } else {
                return Fail("unknown line kind");
            }
            // Each run of changes closes the context run before it.
            if (line[0] != ' ') {
                afterChange = true;
                continue;
            }
            if (afterChange) contextRuns.push_back(0);
            afterChange = false;
            ++contextRuns.back();
        }
        if (oldAt_ != oldEnd || result_.size() != newEnd) return Fail("hunk shorter than its header says");
        if (afterChange) contextRuns.push_back(0);
        if (contextRuns.size() < 2) return Fail("hunk without a change");
        ++hunks_;
        return CheckContext(contextRuns, oldBegin == 0, oldEnd == old_.size());
    }

    // Full context at both ends unless the file ends first, and no run
    // between changes long enough that the hunk should have been split.
    bool CheckContext(const std::vector<std::size_t>& runs, bool atFileStart, bool atFileEnd) {
        if (runs.front() > context_ || (!atFileStart && runs.front() < context_)) return Fail("leading context");
        if (runs.back() > context_ || (!atFileEnd && runs.back() < context_)) return Fail("trailing context");
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            if (runs[i] == 0 || runs[i] > 2 * context_) return Fail("context between changes");
        return true;
    }

    static bool Fail(const std::string& why) {
        ADD_FAILURE() << why;
        return false;
    }

    const Lines& old_;
    std::size_t context_;
    Lines result_;
    std::size_t oldAt_ = 0;
    std::size_t hunks_ = 0;
};

// Lines removed plus lines added, as the diff's hunks show them.
std::size_t EditCount(const std::string& diff) {
    std::size_t count = 0;
    std::istringstream in(diff);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line))
        if (!line.empty() && (line[0] == '-' || line[0] == '+')) ++count;
    return count;
}

// The fewest lines to remove and add, by the textbook table.
std::size_t ShortestEditCount(const Lines& a, const Lines& b) {
    std::vector<std::vector<std::size_t>> common(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    return a.size() + b.size() - 2 * common[0][0];
}

void ExpectPatchesOldIntoNew(const Lines& old, const Lines& updated, int context = 3) {
    const std::string diff = UnifiedDiff(old, updated, "old", "new", context);
    if (old == updated) {
        EXPECT_EQ(diff, "");
        return;
    }
    PatchCheck check(old, static_cast<std::size_t>(context));
    const std::optional<Lines> patched = check.Apply(diff);
    ASSERT_TRUE(patched.has_value()) << (diff.size() < 2000 ? diff : diff.substr(0, 2000));
    EXPECT_TRUE(*patched == updated) << "patched lines differ from the new ones";
}

class RandomTexts {
public:
    Lines Text(std::size_t size) {
        Lines lines;
        for (std::size_t i = 0; i < size; ++i) lines.push_back(Line());
        return lines;
    }

    // Old lines with a few insertions, removals and replacements.
    Lines Edit(Lines lines) {
        const std::size_t edits = Below(6);
        for (std::size_t e = 0; e < edits; ++e) {
            const std::size_t at = Below(lines.size() + 1);
            const std::size_t erase = std::min(Below(4), lines.size() - at);
            lines = Edited(std::move(lines), at, erase, Text(Below(4)));
        }
        return lines;
    }

    std::size_t Below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine_); }

private:
    std::string Line() {
        static const std::string kLines[] = {"a", "b", "c", "", "begin", "end;", std::string("x\0y", 3), "x\r"};
        return kLines[Below(std::size(kLines))];
    }

    std::mt19937 engine_{20240611};
};

TEST(UnifiedDiff, RandomPairsPatchBackWithTheFewestEdits) {
    RandomTexts random;
    for (int round = 0; round < 400; ++round) {
        const Lines old = random.Text(random.Below(30));
        const Lines updated = round % 4 == 0 ? random.Text(random.Below(30)) : random.Edit(old);
        const int context = static_cast<int>(random.Below(5));
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectPatchesOldIntoNew(old, updated, context);
        EXPECT_EQ(EditCount(UnifiedDiff(old, updated, "old", "new", context)), ShortestEditCount(old, updated));
    }
}

TEST(UnifiedDiff, LargeTextsPatchBack) {
    RandomTexts random;
    Lines big;
    for (int i = 0; i < 100000; ++i) big.push_back("line " + std::to_string(i));
    Lines fewChanges = big;
    for (std::size_t at : {17u, 40000u, 40005u, 99999u}) fewChanges[at] += " changed";
    fewChanges.insert(fewChanges.begin() + 70000, "inserted");
    ExpectPatchesOldIntoNew(big, fewChanges);

    Lines everyOther = big;
    for (std::size_t i = 0; i < everyOther.size(); i += 2) everyOther[i] += ";";
    ExpectPatchesOldIntoNew(big, everyOther);

    // Many short lines alike: the search gives up on the shortest script.
    ExpectPatchesOldIntoNew(random.Text(6000), random.Text(6000));
}

TEST(UnifiedDiff, EveryLineChangedIsOneReplacedBlock) {
    Lines old, updated;
    for (int i = 0; i < 50000; ++i) {
        old.push_back("x:=" + std::to_string(i) + ";");
        updated.push_back("x := " + std::to_string(i) + ";");
    }
    const std::string diff = UnifiedDiff(old, updated, "old", "new");
    EXPECT_EQ(diff.rfind("--- old\n+++ new\n@@ -1,50000 +1,50000 @@\n", 0), 0u);
    EXPECT_EQ(EditCount(diff), 100000u);
    ExpectPatchesOldIntoNew(old, updated);
}

}  // namespace
}  // namespace zandrel::testing
