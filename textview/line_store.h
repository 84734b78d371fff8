// The lines of a text window: each line's text and display record, an
// optional line limit that discards the oldest lines in batches, and loading
// from a text file. Drawing is left to a view that observes the store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/build_profile.h"
#include "platform/line_source.h"
#include "textview/big_list.h"
#include "textview/text_attributes.h"

namespace zandrel {

// What the store tells the window showing it. Without a view the store
// works the same and tells no one.
class LineStoreView {
public:
    virtual ~LineStoreView() = default;
    // All lines are gone: recompute the ranges and repaint.
    virtual void StoreCleared() {}
    // A file was loaded: recompute the ranges and repaint.
    virtual void StoreLoaded() {}
    // A line was appended with Redraw: draw it and scroll to the end.
    virtual void LineAppended() {}
    // Shows the hourglass while a file loads.
    virtual void SetBusy(bool /*busy*/) {}
};

class TBigTextStore : public LineSource {
public:
    // The block bound is a parameter only so that tests can reach the
    // storage limits cheaply.
    explicit TBigTextStore(std::int32_t blockBound = profile::kBlockBound);
    ~TBigTextStore() override;
    TBigTextStore(const TBigTextStore&) = delete;
    TBigTextStore& operator=(const TBigTextStore&) = delete;

    // Appends one line, discarding the oldest lines first when the limit is
    // reached or storage runs out. Raises ERangeError at the limit when
    // PurgeLines is 0, EOutOfResources when the line cannot be stored.
    void AddColorLine(std::string_view text, TColor foreColor, TColor backColor, bool redraw);
    // AddColorLine with the ForeColor and BackColor properties.
    void AddLine(std::string_view text, bool redraw);
    void Clear();
    // Replaces all lines with those of a text file, tabs kept. Raises
    // EInOutError naming the file when it cannot be read, EOutOfMemory
    // naming it when it does not fit in memory.
    void LoadFromFile(const std::string& fileName);
    // The same for text already in memory (standard input, say).
    void LoadFromText(std::string_view content);

    // -1 when the text and attribute lists have come apart.
    std::int32_t Count() const override;
    // The empty string at or past the end.
    std::string GetLine(std::int32_t index) const override;
    // The stored line itself: no copy.
    std::string_view ViewLine(std::int32_t index, std::string& scratch) const override;
    // nullptr at or past the end.
    const TTextAttributes* GetAttributes(std::int32_t index) const;

    // 0: no limit.
    std::uint16_t MaxLines() const { return maxLines_; }
    void SetMaxLines(std::uint16_t value) { maxLines_ = value; }
    // 0: refuse new lines at the limit instead of discarding.
    std::uint16_t PurgeLines() const { return purgeLines_; }
    void SetPurgeLines(std::uint16_t value) { purgeLines_ = value; }
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor value) { foreColor_ = value; }
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor value) { backColor_ = value; }

    void SetView(LineStoreView* view) { view_ = view; }

    // What the store had to give up since it was last cleared or loaded,
    // so that a window can tell a partial text from a whole one: the lines
    // discarded to make room, and the 0-based number (counting every line
    // added) of the first line stored shortened, -1 when none was.
    std::int32_t DiscardedLines() const { return discardedLines_; }
    std::int32_t FirstShortenedLine() const { return firstShortenedLine_; }
    // The first line end of the text last loaded, empty when it had none:
    // a run's result is written with it.
    const std::string& SourceLineEnd() const { return sourceLineEnd_; }

private:
    bool AtLimit() const;
    void DiscardOldest();
    bool TryStore(std::string_view text, TColor foreColor, TColor backColor);
    void WithdrawLastText();
    void ReleaseAllLines();
    void FinishLoading();
    void AddSourceLines(std::string_view content);

    TBigList texts_;       // entries: std::string*, owned by the store
    TBigList attributes_;  // entries: TTextAttributes*, owned by the store
    std::uint16_t maxLines_ = 0;
    std::uint16_t purgeLines_ = 200;
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
    LineStoreView* view_ = nullptr;
    std::int32_t linesAdded_ = 0;
    std::int32_t discardedLines_ = 0;
    std::int32_t firstShortenedLine_ = -1;
    std::string sourceLineEnd_;
};

// A line as the view shows it: the character after a tab lands on the next
// 1-based position that is a multiple of 8; a tab standing at such a position
// becomes 8 blanks.
std::string ExpandTabs(std::string_view line);

}  // namespace zandrel
