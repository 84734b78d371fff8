#include "textview/big_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zandrel {
namespace {

// The horizontal range never assumes lines shorter than this.
constexpr std::int32_t kMinimumColumns = 255;

struct KeyRow {
    int key;
    bool ctrl;  // matches Ctrl alone when true, every other state when false
    std::int32_t bar;
    std::int32_t code;
};

// Searched from the top; the first matching row wins.
constexpr KeyRow kKeyTable[] = {
    {Qt::Key_Left, false, TBigText::kHorizontalBar, TBigText::kLineUp},
    {Qt::Key_Right, false, TBigText::kHorizontalBar, TBigText::kLineDown},
    {Qt::Key_Left, true, TBigText::kHorizontalBar, TBigText::kPageUp},
    {Qt::Key_Right, true, TBigText::kHorizontalBar, TBigText::kPageDown},
    {Qt::Key_Home, false, TBigText::kHorizontalBar, TBigText::kTop},
    {Qt::Key_End, false, TBigText::kHorizontalBar, TBigText::kBottom},
    {Qt::Key_Up, false, TBigText::kVerticalBar, TBigText::kLineUp},
    {Qt::Key_Down, false, TBigText::kVerticalBar, TBigText::kLineDown},
    {Qt::Key_PageUp, false, TBigText::kVerticalBar, TBigText::kPageUp},
    {Qt::Key_PageDown, false, TBigText::kVerticalBar, TBigText::kPageDown},
    {Qt::Key_F1, false, TBigText::kVerticalBar, TBigText::kPageDown},
    {Qt::Key_F2, false, TBigText::kVerticalBar, TBigText::kPageUp},
    {Qt::Key_F3, false, TBigText::kVerticalBar, TBigText::kTop},
    {Qt::Key_F4, false, TBigText::kVerticalBar, TBigText::kBottom},
    {Qt::Key_Home, true, TBigText::kVerticalBar, TBigText::kTop},
    {Qt::Key_End, true, TBigText::kVerticalBar, TBigText::kBottom},
};

const KeyRow* FindKeyRow(int key, bool ctrlOnly) {
    for (const KeyRow& row : kKeyTable) {
        if (row.key == key && row.ctrl == ctrlOnly) return &row;
    }
    return nullptr;
}

// Width of a line as shown, in columns. Lines without tabs, nearly all of
// them, are measured without building the shown text.
std::int32_t ShownWidth(const std::string& line) {
    const std::size_t width = line.find('\t') == std::string::npos ? line.size() : ExpandTabs(line).size();
    return static_cast<std::int32_t>(std::min<std::size_t>(width, std::numeric_limits<std::int32_t>::max()));
}

int AlignmentFlags(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::Centered:
            return Qt::AlignHCenter;
        case TAlignment::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace

TBigText::TBigText(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Clicking is how the view gets the focus; it is no tab stop.
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    resize(320, 200);
    store_.SetView(this);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FontChanged();
    scrollBars_ = TScrollStyle::ssNone;
    SetScrollBars(TScrollStyle::ssVertical);
    // The bars' own steps only matter for the wheel; keys go through the table.
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
}

TBigText::~TBigText() {
    store_.SetView(nullptr);
    if (busy_) QGuiApplication::restoreOverrideCursor();
}

void TBigText::AddLine(std::string_view text, bool redraw) {
    AddColorLine(text, store_.ForeColor(), store_.BackColor(), redraw);
}

void TBigText::AddColorLine(std::string_view text, TColor fore, TColor back, bool redraw) {
    store_.AddColorLine(text, fore, back, redraw);
    // With Redraw the store has already handed the line over to LineAppended.
    if (!redraw) MeasureLine(store_.Count() - 1);
}

void TBigText::Clear() {
    store_.Clear();
}

void TBigText::LoadFromFile(const std::string& fileName) {
    store_.LoadFromFile(fileName);
}

void TBigText::LoadFromText(std::string_view content) {
    store_.LoadFromText(content);
}

void TBigText::SetColor(TColor value) {
    color_ = value;
    viewport()->update();
}

void TBigText::ApplyFont(QFont font, int pixelHeight, bool bold) {
    font.setPixelSize(std::max(1, pixelHeight));
    font.setBold(bold);
    setFont(font);
}

void TBigText::SetFontFixed(int pixelHeight, bool bold) {
    ApplyFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixelHeight, bold);
}

void TBigText::SetFontUi(int pixelHeight, bool bold) {
    ApplyFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont), pixelHeight, bold);
}

void TBigText::SetFillBack(bool value) {
    if (fillBack_ == value) return;
    fillBack_ = value;
    viewport()->update();
}

void TBigText::SetScrollBars(TScrollStyle value) {
    if (scrollBars_ == value) return;
    scrollBars_ = value;
    const bool horizontal = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
    const bool vertical = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
    // Always on, never "as needed": a bar stays in place even when all lines fit.
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    RecalcRange();
}

void TBigText::FontChanged() {
    const QFontMetrics metrics(font());
    charWidth_ = std::max(1, metrics.averageCharWidth());
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('x'));
    fixedPitch_ = QFontInfo(font()).fixedPitch() && font().letterSpacing() == 0;
    pitchCorrection_ = fixedPitch_ ? charWidth_ - advance : 0;
    lineHeight_ = std::max(1, metrics.height() + std::max(0, metrics.leading()));
    RecalcRange();
    viewport()->update();
}

void TBigText::RecalcRange() {
    if (!sized_) return;
    visibleColumns_ = viewport()->width() / charWidth_;
    visibleRows_ = viewport()->height() / lineHeight_;
    columnRange_ = std::max(0, std::max(kMinimumColumns, longestLine_) - visibleColumns_);
    lineRange_ = std::max(0, std::max(0, store_.Count()) - visibleRows_);
    ScrollTo(std::min(leftColumn_, columnRange_), std::min(topLine_, lineRange_));
    UpdateScrollBars();
}

void TBigText::UpdateScrollBars() {
    if (!sized_) return;
    const bool wasSetting = settingBars_;
    settingBars_ = true;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(1, columnRange_));
    horizontal->setPageStep(std::max(1, visibleColumns_ / 2));
    horizontal->setValue(leftColumn_);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(1, lineRange_));
    vertical->setPageStep(std::max(1, visibleRows_));
    vertical->setValue(topLine_);
    settingBars_ = wasSetting;
}

void TBigText::ScrollTo(std::int32_t column, std::int32_t line) {
    column = std::max(0, std::min(column, columnRange_));
    line = std::max(0, std::min(line, lineRange_));
    if (column == leftColumn_ && line == topLine_) return;
    const std::int32_t oldColumn = leftColumn_;
    const std::int32_t oldLine = topLine_;
    leftColumn_ = column;
    topLine_ = line;
    if (!sized_) return;

    // Move what is already shown; Qt repaints only the strip uncovered.
    const std::int64_t dx = std::int64_t{oldColumn - column} * charWidth_;
    const std::int64_t dy = std::int64_t{oldLine - line} * lineHeight_;
    if (std::llabs(dx) < viewport()->width() && std::llabs(dy) < viewport()->height()) {
        viewport()->scroll(static_cast<int>(dx), static_cast<int>(dy));
    } else {
        viewport()->update();
    }
    const bool wasSetting = settingBars_;
    settingBars_ = true;
    if (line != oldLine) verticalScrollBar()->setValue(line);
    if (column != oldColumn) horizontalScrollBar()->setValue(column);
    settingBars_ = wasSetting;
}

void TBigText::ScrollCommand(std::int32_t bar, std::int32_t code, std::int32_t thumb) {
    const bool horizontal = bar == kHorizontalBar;
    const std::int32_t position = horizontal ? leftColumn_ : topLine_;
    const std::int32_t page = horizontal ? visibleColumns_ / 2 : visibleRows_;
    const std::int32_t range = horizontal ? columnRange_ : lineRange_;
    // 64 bits so that a position near the top of the range cannot overflow.
    std::int64_t target = position;
    switch (code) {
        case kLineUp: target = std::int64_t{position} - 1; break;
        case kLineDown: target = std::int64_t{position} + 1; break;
        case kPageUp: target = std::int64_t{position} - page; break;
        case kPageDown: target = std::int64_t{position} + page; break;
        case kThumbPosition:
        case kThumbTrack: target = thumb; break;
        case kTop: target = 0; break;
        case kBottom: target = range; break;
        default: break;
    }
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(target, 0, range));
    if (horizontal) {
        ScrollTo(clamped, topLine_);
    } else {
        ScrollTo(leftColumn_, clamped);
    }
}

// The user moved a bar (drag, click, wheel): the view follows the thumb.
void TBigText::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (settingBars_) return;
    ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // A bar moved past the range (0 to 1 while everything fits) snaps back.
    UpdateScrollBars();
}

QString TBigText::ShownText(std::int32_t index) const {
    return QString::fromLatin1(ExpandTabs(store_.GetLine(index)));
}

QSize TBigText::sizeHint() const {
    return QSize(320, 200);
}

QSize TBigText::SizeForText(int columns, int rows) const {
    const bool vertical = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
    const bool horizontal = scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
    const int frame = 2 * frameWidth();
    return QSize(columns * charWidth_ + frame + (vertical ? verticalScrollBar()->sizeHint().width() : 0),
                 rows * lineHeight_ + frame + (horizontal ? horizontalScrollBar()->sizeHint().height() : 0));
}

void TBigText::MeasureLine(std::int32_t index) {
    if (index < 0) return;
    longestLine_ = std::max(longestLine_, ShownWidth(store_.GetLine(index)));
}

void TBigText::MeasureAllLines() {
    longestLine_ = 0;
    const std::int32_t count = store_.Count();
    for (std::int32_t i = 0; i < count; ++i) MeasureLine(i);
}

// The band of a line reaches from the client area's left edge to its right
// edge whatever LeftColumn is; alignment is taken within the unscrolled
// client width so that centred and right-aligned lines scroll with the rest.
void TBigText::DrawLine(QPainter& painter, std::int32_t index, int top, int left, int width) const {
    const TTextAttributes* attributes = store_.GetAttributes(index);
    if (attributes == nullptr) return;
    const QPalette& colors = palette();
    const QColor back = ToQColor(attributes->BackColor, colors);
    const QRect band(0, top, width, lineHeight_);
    if (fillBack_) painter.fillRect(band, back);

    QFont lineFont = font();
    const TFontStyles style = attributes->Style;
    if ((style & fsBold) != 0) lineFont.setBold(true);
    if ((style & fsItalic) != 0) lineFont.setItalic(true);
    if ((style & fsUnderline) != 0) lineFont.setUnderline(true);
    if ((style & fsStrikeOut) != 0) lineFont.setStrikeOut(true);
    if (pitchCorrection_ != 0) lineFont.setLetterSpacing(QFont::AbsoluteSpacing, pitchCorrection_);
    painter.setFont(lineFont);
    painter.setPen(ToQColor(attributes->ForeColor, colors));
    painter.setBackground(back);
    painter.setBackgroundMode(Qt::OpaqueMode);

    const std::string line = store_.GetLine(index);
    QString text;
    QRect textBand(left, top, width, lineHeight_);
    if (fixedPitch_ && attributes->Alignment == TAlignment::Left) {
        // Column c starts at c * CharWidth, so only the visible columns need
        // drawing: a line of a million characters costs what a short one does.
        // One column more on the left keeps a glyph overhanging into view.
        const std::size_t first = static_cast<std::size_t>(std::max(0, leftColumn_ - 1));
        const std::size_t end = first + static_cast<std::size_t>(visibleColumns_) + 3;
        // Each stored character shows as at least one column.
        const std::string shown = ExpandTabs(std::string_view(line).substr(0, end));
        if (shown.size() <= first) return;
        text = QString::fromLatin1(shown.data() + first, static_cast<qsizetype>(std::min(shown.size(), end) - first));
        textBand.moveLeft(left + static_cast<int>(first) * charWidth_);
    } else {
        text = QString::fromLatin1(ExpandTabs(line));
    }
    // Long lines run on past the band's right end into view as LeftColumn grows.
    painter.drawText(textBand,
                     Qt::TextSingleLine | Qt::TextDontClip | Qt::AlignVCenter | AlignmentFlags(attributes->Alignment),
                     text);
}

void TBigText::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, ToQColor(color_, palette()));
    const std::int32_t count = std::max(0, store_.Count());
    const int width = viewport()->width();
    const int left = -leftColumn_ * charWidth_;
    // Only the rows the dirty rectangle touches, at most VisibleRows + 1.
    const std::int32_t firstRow = std::max(0, dirty.top() / lineHeight_);
    const std::int32_t lastRow = std::min(visibleRows_, dirty.bottom() / lineHeight_);
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        const std::int64_t index = std::int64_t{topLine_} + row;
        if (index >= count) break;
        DrawLine(painter, static_cast<std::int32_t>(index), row * lineHeight_, left, width);
    }
}

void TBigText::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    sized_ = true;
    RecalcRange();
}

void TBigText::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlOnly = modifiers == Qt::ControlModifier && QGuiApplication::mouseButtons() == Qt::NoButton;
    const KeyRow* row = FindKeyRow(event->key(), ctrlOnly);
    if (row == nullptr) {
        // Not ours: let the window see it (and keep the scroll area's own
        // key handling out, which would page differently).
        event->ignore();
        return;
    }
    ScrollCommand(row->bar, row->code, 0);
    event->accept();
}

void TBigText::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QAbstractScrollArea::mousePressEvent(event);
}

void TBigText::mouseDoubleClickEvent(QMouseEvent* event) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    const std::int32_t index = topLine_ + static_cast<std::int32_t>(event->position().y()) / lineHeight_;
    if (index >= 0 && index < Count()) emit LineDoubleClicked(index);
}

void TBigText::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FontChanged();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void TBigText::StoreCleared() {
    longestLine_ = 0;
    RecalcRange();
    viewport()->update();
}

void TBigText::StoreLoaded() {
    MeasureAllLines();
    RecalcRange();
    viewport()->update();
}

void TBigText::LineAppended() {
    const std::int32_t last = store_.Count() - 1;
    MeasureLine(last);
    RecalcRange();
    if (!sized_) return;
    // Following the end this scrolls by one line; the new line's band is
    // then the only other part repainted.
    ScrollTo(0, lineRange_);
    const std::int32_t row = last - topLine_;
    if (row >= 0 && row <= visibleRows_) viewport()->update(0, row * lineHeight_, viewport()->width(), lineHeight_);
}

void TBigText::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace zandrel
