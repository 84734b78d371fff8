#include "platform/line_changes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace zandrel {
namespace {

using Lines = std::vector<std::string_view>;
using Index = std::ptrdiff_t;

// Past this many edits from either end, a search stops looking for the
// shortest script and splits at the furthest point it reached: a file whose
// every line was reformatted would otherwise cost time quadratic in its size.
constexpr Index kCostLimit = 1024;

// Gives equal lines equal numbers, so that the search compares integers.
class LineNumbering {
public:
    // lines: how many lines will be numbered, so that the table grows once.
    explicit LineNumbering(std::size_t lines) { ids_.reserve(lines); }
    std::vector<int> Number(const Lines& lines, std::size_t begin, std::size_t end) {
        std::vector<int> numbers;
        numbers.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i)
            numbers.push_back(ids_.try_emplace(lines[i], static_cast<int>(ids_.size())).first->second);
        return numbers;
    }

private:
    std::unordered_map<std::string_view, int> ids_;
};

// Finds which lines of a and b lie off a common subsequence, by the
// linear-space divide and conquer over middle snakes. Point (x, y) has read
// x lines of a and y of b; diagonal k holds the points with x - y == k.
class LineMatcher {
public:
    LineMatcher(std::vector<int> a, std::vector<int> b)
        : a_(std::move(a)),
          b_(std::move(b)),
          offset_(static_cast<Index>(b_.size()) + 1),
          forward_(a_.size() + b_.size() + 3),
          backward_(a_.size() + b_.size() + 3),
          oldChanged_(a_.size()),
          newChanged_(b_.size()) {
        Compare({0, static_cast<Index>(a_.size()), 0, static_cast<Index>(b_.size())});
    }

    const std::vector<char>& OldChanged() const { return oldChanged_; }
    const std::vector<char>& NewChanged() const { return newChanged_; }

private:
    struct Box {
        Index XOff, XLim, YOff, YLim;
    };
    struct Point {
        Index X, Y;
    };
    // The diagonals each search currently reaches, of one parity.
    struct Fronts {
        Index FMin, FMax, BMin, BMax;
    };

    Index& Forward(Index k) { return forward_[static_cast<std::size_t>(k + offset_)]; }
    Index& Backward(Index k) { return backward_[static_cast<std::size_t>(k + offset_)]; }

    void Compare(Box box) {
        for (;;) {
            TrimCommonEnds(box);
            if (box.XOff == box.XLim || box.YOff == box.YLim) break;
            const Point split = FindSplit(box);
            if (!SplitsBox(split, box)) break;
            Compare({box.XOff, split.X, box.YOff, split.Y});
            box = {split.X, box.XLim, split.Y, box.YLim};
        }
        MarkChanged(box);
    }

    void TrimCommonEnds(Box& box) const {
        while (box.XOff < box.XLim && box.YOff < box.YLim && a_[box.XOff] == b_[box.YOff]) ++box.XOff, ++box.YOff;
        while (box.XOff < box.XLim && box.YOff < box.YLim && a_[box.XLim - 1] == b_[box.YLim - 1])
            --box.XLim, --box.YLim;
    }

    void MarkChanged(const Box& box) {
        std::fill(oldChanged_.begin() + box.XOff, oldChanged_.begin() + box.XLim, 1);
        std::fill(newChanged_.begin() + box.YOff, newChanged_.begin() + box.YLim, 1);
    }

    // Any point strictly between the corners gives a correct script, so a
    // doubtful split costs at most a longer one, never a wrong one.
    static bool SplitsBox(const Point& p, const Box& box) {
        const bool inside = box.XOff <= p.X && p.X <= box.XLim && box.YOff <= p.Y && p.Y <= box.YLim;
        const bool corner = (p.X == box.XOff && p.Y == box.YOff) || (p.X == box.XLim && p.Y == box.YLim);
        return inside && !corner;
    }

    // Runs the forward and backward searches one edit at a time until they
    // meet; the box's ends are already trimmed.
    Point FindSplit(const Box& box) {
        const Index fMid = box.XOff - box.YOff;
        const Index bMid = box.XLim - box.YLim;
        const bool odd = ((fMid - bMid) & 1) != 0;
        Fronts fronts{fMid, fMid, bMid, bMid};
        Forward(fMid) = box.XOff;
        Backward(bMid) = box.XLim;
        for (Index cost = 1;; ++cost) {
            if (const auto met = StepForward(box, fronts, odd)) return *met;
            if (const auto met = StepBackward(box, fronts, odd)) return *met;
            if (cost >= kCostLimit) return FurthestReached(box, fronts);
        }
    }

    std::optional<Point> StepForward(const Box& box, Fronts& f, bool odd) {
        const Index dMin = box.XOff - box.YLim;
        const Index dMax = box.XLim - box.YOff;
        // A sentinel beyond each end of the front, unless the box ends there.
        if (f.FMin > dMin) Forward(--f.FMin - 1) = -1; else ++f.FMin;
        if (f.FMax < dMax) Forward(++f.FMax + 1) = -1; else --f.FMax;
        for (Index d = f.FMax; d >= f.FMin; d -= 2) {
            const Index fromBelow = Forward(d - 1);
            const Index fromAbove = Forward(d + 1);
            Index x = fromBelow < fromAbove ? fromAbove : fromBelow + 1;
            Index y = x - d;
            while (x < box.XLim && y < box.YLim && a_[x] == b_[y]) ++x, ++y;
            Forward(d) = x;
            if (odd && f.BMin <= d && d <= f.BMax && Backward(d) <= x) return Point{x, y};
        }
        return std::nullopt;
    }

    std::optional<Point> StepBackward(const Box& box, Fronts& f, bool odd) {
        constexpr Index kUnreached = std::numeric_limits<Index>::max();
        const Index dMin = box.XOff - box.YLim;
        const Index dMax = box.XLim - box.YOff;
        if (f.BMin > dMin) Backward(--f.BMin - 1) = kUnreached; else ++f.BMin;
        if (f.BMax < dMax) Backward(++f.BMax + 1) = kUnreached; else --f.BMax;
        for (Index d = f.BMax; d >= f.BMin; d -= 2) {
            const Index fromBelow = Backward(d - 1);
            const Index fromAbove = Backward(d + 1);
            Index x = fromBelow < fromAbove ? fromBelow : fromAbove - 1;
            Index y = x - d;
            while (x > box.XOff && y > box.YOff && a_[x - 1] == b_[y - 1]) --x, --y;
            Backward(d) = x;
            if (!odd && f.FMin <= d && d <= f.FMax && x <= Forward(d)) return Point{x, y};
        }
        return std::nullopt;
    }

    // The point, of either search, that has come furthest from its corner.
    Point FurthestReached(const Box& box, const Fronts& f) {
        Point forwardBest{box.XOff, box.YOff};
        for (Index d = f.FMax; d >= f.FMin; d -= 2) {
            Index x = std::min(Forward(d), box.XLim);
            Index y = x - d;
            if (y > box.YLim) x = box.YLim + d, y = box.YLim;
            if (x + y > forwardBest.X + forwardBest.Y) forwardBest = {x, y};
        }
        Point backwardBest{box.XLim, box.YLim};
        for (Index d = f.BMax; d >= f.BMin; d -= 2) {
            Index x = std::max(Backward(d), box.XOff);
            Index y = x - d;
            if (y < box.YOff) x = box.YOff + d, y = box.YOff;
            if (x + y < backwardBest.X + backwardBest.Y) backwardBest = {x, y};
        }
        const Index forwardGain = forwardBest.X + forwardBest.Y - box.XOff - box.YOff;
        const Index backwardGain = box.XLim + box.YLim - backwardBest.X - backwardBest.Y;
        return forwardGain > backwardGain ? forwardBest : backwardBest;
    }

    std::vector<int> a_, b_;
    Index offset_;
    std::vector<Index> forward_, backward_;
    std::vector<char> oldChanged_, newChanged_;
};

std::size_t CommonPrefix(const Lines& a, const Lines& b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

std::size_t CommonSuffix(const Lines& a, const Lines& b, std::size_t prefix) {
    std::size_t n = 0;
    while (n + prefix < a.size() && n + prefix < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

// A line that the other text does not hold at all is changed whatever the
// matching finds, so only the lines of a and b that both hold go to the
// search; what it finds holds for the whole texts. A text whose every line
// was reformatted then costs no search at all: a million lines "x:=x+N;"
// against "  x := x + N;" took 2.4 s before, 0.55 s now, most of it the
// numbering (one core).
class SharedLines {
public:
    SharedLines(const std::vector<int>& a, const std::vector<int>& b) {
        int ids = 0;
        for (const int id : a) ids = std::max(ids, id + 1);
        for (const int id : b) ids = std::max(ids, id + 1);
        std::vector<char> inA(static_cast<std::size_t>(ids)), inB(static_cast<std::size_t>(ids));
        for (const int id : a) inA[static_cast<std::size_t>(id)] = 1;
        for (const int id : b) inB[static_cast<std::size_t>(id)] = 1;
        std::vector<std::size_t> aKept, bKept;
        std::vector<int> aIds, bIds;
        Keep(a, inB, aKept, aIds);
        Keep(b, inA, bKept, bIds);
        const LineMatcher matcher(std::move(aIds), std::move(bIds));
        oldChanged_ = Spread(matcher.OldChanged(), aKept, a.size());
        newChanged_ = Spread(matcher.NewChanged(), bKept, b.size());
    }
    const std::vector<char>& OldChanged() const { return oldChanged_; }
    const std::vector<char>& NewChanged() const { return newChanged_; }

private:
    static void Keep(const std::vector<int>& lines, const std::vector<char>& inOther, std::vector<std::size_t>& kept,
                     std::vector<int>& ids) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!inOther[static_cast<std::size_t>(lines[i])]) continue;
            kept.push_back(i);
            ids.push_back(lines[i]);
        }
    }
    // Every line changed but those the search found matched.
    static std::vector<char> Spread(const std::vector<char>& changed, const std::vector<std::size_t>& kept,
                                    std::size_t size) {
        std::vector<char> all(size, 1);
        for (std::size_t k = 0; k < kept.size(); ++k) all[kept[k]] = changed[k];
        return all;
    }

    std::vector<char> oldChanged_, newChanged_;
};

}  // namespace

std::vector<LineChange> FindLineChanges(const Lines& oldLines, const Lines& newLines) {
    const std::size_t prefix = CommonPrefix(oldLines, newLines);
    const std::size_t suffix = CommonSuffix(oldLines, newLines, prefix);
    LineNumbering numbering(oldLines.size() + newLines.size() - 2 * (prefix + suffix));
    const std::vector<int> a = numbering.Number(oldLines, prefix, oldLines.size() - suffix);
    const std::vector<int> b = numbering.Number(newLines, prefix, newLines.size() - suffix);
    const SharedLines shared(a, b);
    const std::vector<char>& oldChanged = shared.OldChanged();
    const std::vector<char>& newChanged = shared.NewChanged();

    std::vector<LineChange> changes;
    std::size_t i = 0, j = 0;
    while (i < oldChanged.size() || j < newChanged.size()) {
        if (i < oldChanged.size() && j < newChanged.size() && !oldChanged[i] && !newChanged[j]) {
            ++i, ++j;
            continue;
        }
        LineChange change{prefix + i, 0, prefix + j, 0};
        while (i < oldChanged.size() && oldChanged[i]) ++i;
        while (j < newChanged.size() && newChanged[j]) ++j;
        change.OldEnd = prefix + i;
        change.NewEnd = prefix + j;
        changes.push_back(change);
    }
    return changes;
}


namespace {

// A range as a hunk header gives it: an empty range names the line before it,
// and a count of one is left out.
std::string HunkRange(std::size_t begin, std::size_t end) {
    if (begin == end) return std::to_string(begin) + ",0";
    if (end - begin == 1) return std::to_string(begin + 1);
    return std::to_string(begin + 1) + "," + std::to_string(end - begin);
}

class HunkLister {
public:
    using Line = std::function<void(DiffLineKind, std::string_view)>;
    HunkLister(const Lines& oldLines, const Lines& newLines, const Line& line)
        : old_(oldLines), new_(newLines), line_(line) {}

    // One hunk for changes [first, last], which lie close enough to share context.
    void Hunk(const LineChange* first, const LineChange* last, std::size_t context) {
        const std::size_t lead = std::min(context, first->OldBegin);
        const std::size_t trail = std::min(context, old_.size() - last->OldEnd);
        const std::size_t oldBegin = first->OldBegin - lead;
        const std::size_t oldEnd = last->OldEnd + trail;
        line_(DiffLineKind::Hunk,
              "@@ -" + HunkRange(oldBegin, oldEnd) + " +" + HunkRange(first->NewBegin - lead, last->NewEnd + trail) + " @@");
        std::size_t at = oldBegin;
        for (const LineChange* change = first; change <= last; ++change) {
            Run(DiffLineKind::Context, ' ', old_, at, change->OldBegin);
            Run(DiffLineKind::Removed, '-', old_, change->OldBegin, change->OldEnd);
            Run(DiffLineKind::Added, '+', new_, change->NewBegin, change->NewEnd);
            at = change->OldEnd;
        }
        Run(DiffLineKind::Context, ' ', old_, at, oldEnd);
    }

private:
    void Run(DiffLineKind kind, char prefix, const Lines& lines, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            text_.assign(1, prefix);
            text_ += lines[i];
            line_(kind, text_);
        }
    }

    const Lines& old_;
    const Lines& new_;
    const Line& line_;
    std::string text_;
};

}  // namespace

void ListHunks(const Lines& oldLines, const Lines& newLines, const std::vector<LineChange>& changes,
               std::size_t context, const std::function<void(DiffLineKind, std::string_view)>& line) {
    HunkLister lister(oldLines, newLines, line);
    const LineChange* first = changes.data();
    const LineChange* const end = changes.data() + changes.size();
    while (first != end) {
        const LineChange* last = first;
        while (last + 1 != end && (last + 1)->OldBegin - last->OldEnd <= 2 * context) ++last;
        lister.Hunk(first, last, context);
        first = last + 1;
    }
}

}  // namespace zandrel
