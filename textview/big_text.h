// The text window control: shows the lines of its line store in one font,
// each line in its own colours, and scrolls through them by bars and keys.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>

#include <cstdint>
#include <string>
#include <string_view>

#include "textview/line_store.h"
#include "textview/big_text_color.h"
#include "textview/text_attributes.h"

namespace zandrel {

// Which scroll bars the window has.
enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TBigText : public QAbstractScrollArea, public LineStoreView {
    Q_OBJECT
public:
    // ScrollCommand's bars and codes.
    static constexpr std::int32_t kHorizontalBar = 0;
    static constexpr std::int32_t kVerticalBar = 1;
    static constexpr std::int32_t kLineUp = 0;
    static constexpr std::int32_t kLineDown = 1;
    static constexpr std::int32_t kPageUp = 2;
    static constexpr std::int32_t kPageDown = 3;
    static constexpr std::int32_t kThumbPosition = 4;
    static constexpr std::int32_t kThumbTrack = 5;
    static constexpr std::int32_t kTop = 6;
    static constexpr std::int32_t kBottom = 7;
    static constexpr std::int32_t kEndScroll = 8;

    explicit TBigText(QWidget* parent = nullptr);
    ~TBigText() override;

    // The lines. Lines appended straight to the store without Redraw are
    // not measured for the horizontal range; append through the view.
    TBigTextStore& Store() { return store_; }
    const TBigTextStore& Store() const { return store_; }

    void AddLine(std::string_view text, bool redraw);
    void AddColorLine(std::string_view text, TColor fore, TColor back, bool redraw);
    void Clear();
    // Raises EInOutError like the store.
    void LoadFromFile(const std::string& fileName);
    void LoadFromText(std::string_view content);
    std::int32_t Count() const { return store_.Count(); }
    std::string GetLine(std::int32_t index) const { return store_.GetLine(index); }

    std::uint16_t MaxLines() const { return store_.MaxLines(); }
    void SetMaxLines(std::uint16_t value) { store_.SetMaxLines(value); }
    std::uint16_t PurgeLines() const { return store_.PurgeLines(); }
    void SetPurgeLines(std::uint16_t value) { store_.SetPurgeLines(value); }
    TColor ForeColor() const { return store_.ForeColor(); }
    void SetForeColor(TColor value) { store_.SetForeColor(value); }
    TColor BackColor() const { return store_.BackColor(); }
    void SetBackColor(TColor value) { store_.SetBackColor(value); }

    // The window's background behind and between the lines (clWindow).
    TColor Color() const { return color_; }
    void SetColor(TColor value);

    // The system's fixed-pitch font, or its default UI font, at a pixel
    // height. Any font change (setFont included) runs FontChanged.
    void SetFontFixed(int pixelHeight, bool bold = false);
    void SetFontUi(int pixelHeight, bool bold = false);

    // When true each painted line's whole band is filled with its back colour.
    bool FillBack() const { return fillBack_; }
    void SetFillBack(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);

    // Measures the font, recomputes the ranges, repaints everything.
    void FontChanged();
    // Recomputes the visible extent and the ranges from the client size and
    // the number of lines, pulls the position into range, sets the bars.
    void RecalcRange();
    // Moves the view (clamped), moving the pixels already shown.
    void ScrollTo(std::int32_t column, std::int32_t line);
    // One scroll-bar command (kLineUp ... kEndScroll) on one bar.
    void ScrollCommand(std::int32_t bar, std::int32_t code, std::int32_t thumb);
    void UpdateScrollBars();

    std::int32_t CharWidth() const { return charWidth_; }
    std::int32_t LineHeight() const { return lineHeight_; }
    std::int32_t VisibleColumns() const { return visibleColumns_; }
    std::int32_t VisibleRows() const { return visibleRows_; }
    std::int32_t ColumnRange() const { return columnRange_; }
    std::int32_t LineRange() const { return lineRange_; }
    std::int32_t LeftColumn() const { return leftColumn_; }
    std::int32_t TopLine() const { return topLine_; }
    // Shown width of the longest line held, in columns (tabs expanded).
    std::int32_t LongestLine() const { return longestLine_; }

    // Line index as the view shows it: tabs expanded, bytes as Latin-1.
    QString ShownText(std::int32_t index) const;

    QSize sizeHint() const override;
    // The size that shows columns by rows whole characters, scroll bars
    // included, in the current font.
    QSize SizeForText(int columns, int rows) const;

signals:
    // A double click on the line at index (lines past the end send nothing).
    void LineDoubleClicked(std::int32_t index);
    // F1 pages down in the view, so the control itself never raises this;
    // a window may emit it for its own help key.
    void HelpRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // LineStoreView
    void StoreCleared() override;
    void StoreLoaded() override;
    void LineAppended() override;
    void SetBusy(bool busy) override;

private:
    void MeasureLine(std::int32_t index);
    void MeasureAllLines();
    void DrawLine(QPainter& painter, std::int32_t index, int top, int left, int width) const;
    void ApplyFont(QFont font, int pixelHeight, bool bold);

    TBigTextStore store_;
    TColor color_ = clWindow;
    bool fillBack_ = false;
    TScrollStyle scrollBars_ = TScrollStyle::ssVertical;
    bool sized_ = false;       // the first resize computes the view state
    bool settingBars_ = false; // our own bar updates are not user scrolling
    bool busy_ = false;
    // Added to each glyph of a fixed-pitch font whose advance is fractional,
    // so that column n always starts at n * CharWidth.
    qreal pitchCorrection_ = 0;
    bool fixedPitch_ = false;
    std::int32_t charWidth_ = 1;
    std::int32_t lineHeight_ = 1;
    std::int32_t visibleColumns_ = 0;
    std::int32_t visibleRows_ = 0;
    std::int32_t columnRange_ = 0;
    std::int32_t lineRange_ = 0;
    std::int32_t leftColumn_ = 0;
    std::int32_t topLine_ = 0;
    std::int32_t longestLine_ = 0;
};

}  // namespace zandrel
