// The text view driven offscreen: ranges, keys, appending, painting.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>

#include "platform/exceptions.h"
#include "textview/big_text.h"

using zandrel::TBigText;
using zandrel::TScrollStyle;

// The key table stores values of these types in QTest columns, which carry their cells as
// metatypes, so both have to be known to the metatype system.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// A view inside a shown host window, sized to whole character cells (rows
// in half-line steps), so that resizing takes effect at once.
struct Fixture {
    QWidget host;
    TBigText* view;

    // The font is set before any test calls SizeTo, because SizeTo counts in cells of the current
    // font. The host has to be exposed before the tests read the screen or check focus, and a host
    // that does not appear ends the whole run through qFatal.
    explicit Fixture(TScrollStyle bars = TScrollStyle::ssVertical) : view(new TBigText(&host)) {
        host.resize(1200, 900);
        view->SetScrollBars(bars);
        view->SetFontFixed(12);
        host.show();
        if (!QTest::qWaitForWindowExposed(&host)) qFatal("window not exposed");
    }

    // Sizes the viewport, not the widget: whatever the frame and the scroll bars take is measured
    // first and added back. The row count is multiplied before it is halved, so 21 half rows of a
    // 15 pixel line give 157 pixels, ten whole rows and 7 pixels of an eleventh.
    void SizeTo(int columns, int halfRows) {
        const int extraWidth = view->width() - view->viewport()->width();
        const int extraHeight = view->height() - view->viewport()->height();
        view->resize(columns * view->CharWidth() + extraWidth, halfRows * view->LineHeight() / 2 + extraHeight);
    }

    void AddNumbered(int count) {
        for (int i = 0; i < count; ++i) view->AddLine("line " + std::to_string(view->Count()), false);
        view->RecalcRange();
    }

    // What the screen holds now, after every pending paint has run.
    QImage OnScreen() {
        // One round of events can post further ones, such as a scroll that leads to a paint, so
        // several rounds run before the grab.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // The grab is taken from the host window, so the viewport's corner has to be given in host
        // coordinates. Both this image and the one from Repainted become RGB32, since images in
        // different formats do not compare equal.
        const QPoint origin = view->viewport()->mapTo(&host, QPoint(0, 0));
        const QSize size = view->viewport()->size();
        return host.screen()
            ->grabWindow(host.winId(), origin.x(), origin.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The same area painted afresh from the store.
    QImage Repainted() const { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QColor Background() const { return view->palette().color(QPalette::Base); }
};

// Columns (x ranges) of an image band holding a pixel unlike the background.
bool BandHasInk(const QImage& image, int top, int height, const QColor& background, int left = 0, int right = -1) {
    // A right edge below zero, the default, stands for the full image width.
    if (right < 0) right = image.width();
    // The band is cut off at the bottom of the image, so a caller may ask for a whole row where
    // half of one is shown.
    for (int y = top; y < std::min(top + height, image.height()); ++y) {
        for (int x = left; x < right; ++x) {
            if (image.pixelColor(x, y) != background) return true;
        }
    }
    return false;
}

// First and last x holding ink in a band, or (-1, -1).
std::pair<int, int> InkSpan(const QImage& image, int top, int height, const QColor& background) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        // One differing pixel settles a column, hence the break. Unlike BandHasInk this does not
        // cut the band to the image, so top + height must stay within it.
        for (int y = top; y < top + height; ++y) {
            if (image.pixelColor(x, y) != background) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

// Each test builds its own Fixture, so no view state passes from one to the next. Most follow the
// same path: size the view in cells, add lines, act through keys or direct calls, then compare
// positions or pixels. The pixel tests either look for ink in a band or hold OnScreen, the result
// of incremental painting, against Repainted, a full paint of the same state.
class BigTextTest : public QObject {
    Q_OBJECT
private slots:
    void windowOf80ColumnsScrollsOver255Columns();
    void keyTable_data();
    void keyTable();
    void allLinesFittingLeaveNothingToScroll();
    void partRowIsPaintedAndPagingUsesWholeRows();
    void finalEmptyLineCanBeScrolledIntoView();
    void appendingWithRedrawFollowsTheEnd();
    void appendingWithRedrawJumpsBackFromElsewhere();
    void scrollingShowsWhatAFreshPaintShows();
    void tabsAreShownExpanded();
    void longLinesWidenTheHorizontalRange();
    void fixedFontIsARealFamilyAndColumnsKeepItsPitch();
    void colorsComeFromRgbOrThePalette();
    void backColorFillsTheTextOrTheWholeBand();
    void reloadingAndResizingPullThePositionBack();
    void fontChangeRemeasuresAndClamps();
    void clickTakesFocusAndBarFollowsTheThumb();
    void missingFileRaisesInOutError();
};

void BigTextTest::windowOf80ColumnsScrollsOver255Columns() {
    Fixture f;
    f.SizeTo(80, 20);
    QCOMPARE(f.view->VisibleColumns(), 80);
    // An empty view still scrolls over 255 columns, so with 80 of them visible the last left
    // column is 255 - 80 = 175.
    QCOMPARE(f.view->ColumnRange(), 175);
    // One press more than the range, to show that the position stops at 175.
    for (int i = 0; i < 176; ++i) QTest::keyClick(f.view, Qt::Key_Right);
    QCOMPARE(f.view->LeftColumn(), 175);
    QTest::keyClick(f.view, Qt::Key_Home);
    QCOMPARE(f.view->LeftColumn(), 0);
    QTest::keyClick(f.view, Qt::Key_Right, Qt::ControlModifier);
    // Ctrl moves by half the visible width, 80 / 2 = 40 columns.
    QCOMPARE(f.view->LeftColumn(), 40);
    QTest::keyClick(f.view, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(f.view->LeftColumn(), 0);
}

// A view of 100 lines, 10 rows by 80 columns, standing at line 50, column 20.
void BigTextTest::keyTable_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("topLine");
    QTest::addColumn<int>("leftColumn");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("Left") << Qt::Key_Left << none << 50 << 19;
    QTest::newRow("Right") << Qt::Key_Right << none << 50 << 21;
    // Half a width is 40 columns, so from column 20 the move would end at -20 and is held at 0.
    QTest::newRow("Ctrl+Left half a width") << Qt::Key_Left << ctrl << 50 << 0;
    QTest::newRow("Ctrl+Right half a width") << Qt::Key_Right << ctrl << 50 << 60;
    QTest::newRow("Home column 0") << Qt::Key_Home << none << 50 << 0;
    QTest::newRow("End last column") << Qt::Key_End << none << 50 << 175;
    QTest::newRow("Up") << Qt::Key_Up << none << 49 << 20;
    QTest::newRow("Down") << Qt::Key_Down << none << 51 << 20;
    QTest::newRow("Page Up") << Qt::Key_PageUp << none << 40 << 20;
    QTest::newRow("Page Down") << Qt::Key_PageDown << none << 60 << 20;
    // F1 to F4 repeat the paging and end keys without a modifier: page down, page up, first line,
    // last page.
    QTest::newRow("F1 pages down") << Qt::Key_F1 << none << 60 << 20;
    QTest::newRow("F2 pages up") << Qt::Key_F2 << none << 40 << 20;
    QTest::newRow("F3 first line") << Qt::Key_F3 << none << 0 << 20;
    QTest::newRow("F4 last page") << Qt::Key_F4 << none << 90 << 20;
    // With Ctrl, Home and End act on lines and leave the column at 20; without it they act on
    // columns and leave the line at 50.
    QTest::newRow("Ctrl+Home first line") << Qt::Key_Home << ctrl << 0 << 20;
    QTest::newRow("Ctrl+End last page") << Qt::Key_End << ctrl << 90 << 20;
    QTest::newRow("Shift+Down as Down") << Qt::Key_Down << shift << 51 << 20;
    QTest::newRow("Shift+Page Down as Page Down") << Qt::Key_PageDown << shift << 60 << 20;
    QTest::newRow("Alt+Up as Up") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::AltModifier) << 49 << 20;
    // Shift takes the Ctrl meaning away here: the key goes to column 0 and the top line stays at
    // 50.
    QTest::newRow("Ctrl+Shift+Home as Home") << Qt::Key_Home << (ctrl | shift) << 50 << 0;
    // Ctrl is not ignored the way Shift and Alt are: together with a key that has no Ctrl meaning,
    // it leaves the view where it stands.
    QTest::newRow("Ctrl+Page Down does nothing") << Qt::Key_PageDown << ctrl << 50 << 20;
    QTest::newRow("Ctrl+Down does nothing") << Qt::Key_Down << ctrl << 50 << 20;
    QTest::newRow("keypad Down as Down") << Qt::Key_Down << Qt::KeyboardModifiers(Qt::KeypadModifier) << 51 << 20;
    QTest::newRow("key without a row") << Qt::Key_A << none << 50 << 20;
}

void BigTextTest::keyTable() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, topLine);
    QFETCH(int, leftColumn);
    Fixture f;
    f.SizeTo(80, 20);
    f.AddNumbered(100);
    // ScrollTo takes the column first and the line second. Starting away from every edge lets each
    // key show its full step in either direction.
    f.view->ScrollTo(20, 50);
    QTest::keyClick(f.view, key, modifiers);
    QCOMPARE(f.view->TopLine(), topLine);
    QCOMPARE(f.view->LeftColumn(), leftColumn);
}

void BigTextTest::allLinesFittingLeaveNothingToScroll() {
    Fixture f;
    f.SizeTo(80, 20);
    f.AddNumbered(5);
    QCOMPARE(f.view->LineRange(), 0);
    QScrollBar* bar = f.view->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    // The bar keeps a range of 0 to 1 although LineRange is 0, so its maximum does not tell how
    // far the text can scroll. The keys below must not move to that extra step either.
    QCOMPARE(bar->maximum(), 1);
    QCOMPARE(bar->value(), 0);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_F4}) {
        QTest::keyClick(f.view, key);
        QCOMPARE(f.view->TopLine(), 0);
    }
    QCOMPARE(bar->value(), 0);
}

void BigTextTest::partRowIsPaintedAndPagingUsesWholeRows() {
    Fixture f;
    f.SizeTo(80, 21);
    f.AddNumbered(30);
    // The half row does not count as visible, yet the loop below expects ink in it: row 10 is the
    // eleventh line, of which the upper half shows.
    QCOMPARE(f.view->VisibleRows(), 10);
    const QImage shown = f.Repainted();
    const int height = f.view->LineHeight();
    QCOMPARE(shown.height(), 10 * height + height / 2);
    for (int row = 0; row <= 10; ++row) {
        QVERIFY2(BandHasInk(shown, row * height, height, f.Background()), qPrintable(QString::number(row)));
    }
    QTest::keyClick(f.view, Qt::Key_PageDown);
    QCOMPARE(f.view->TopLine(), 10);
}

void BigTextTest::finalEmptyLineCanBeScrolledIntoView() {
    Fixture f;
    f.SizeTo(80, 20);
    std::string output;
    for (int i = 0; i < 10; ++i) output += "line " + std::to_string(i) + "\r\n";
    // The second line end in a row makes an empty eleventh line, while the one that closes the
    // text starts no twelfth. Eleven lines in ten rows leave one step to scroll.
    output += "\r\n";
    f.view->LoadFromText(output);
    QCOMPARE(f.view->Count(), 11);
    QCOMPARE(f.view->LineRange(), 1);
    QTest::keyClick(f.view, Qt::Key_F4);
    QCOMPARE(f.view->TopLine(), 1);
    QCOMPARE(f.view->ShownText(10), QString());
}

void BigTextTest::appendingWithRedrawFollowsTheEnd() {
    Fixture f;
    // The font is changed before SizeTo, so that the 21 half rows are measured with the new line
    // height.
    f.view->SetFontUi(11);
    f.view->SetMaxLines(32000);
    f.SizeTo(60, 21);  // the half row below the last whole one is uncovered only in part by scrolling
    f.OnScreen();
    for (int i = 0; i < 5; ++i) f.view->AddLine("warning " + std::to_string(i), true);
    QCOMPARE(f.view->TopLine(), 0);
    const int height = f.view->LineHeight();
    QImage shown = f.OnScreen();
    for (int row = 0; row < 5; ++row) QVERIFY(BandHasInk(shown, row * height, height, f.Background()));
    // Everything below the fifth line, the half row included, must still be plain background.
    QVERIFY(!BandHasInk(shown, 5 * height, shown.height() - 5 * height, f.Background()));
    QCOMPARE(shown, f.Repainted());

    for (int i = 5; i < 25; ++i) {
        f.view->AddLine("warning " + std::to_string(i), true);
        // With i = 9 ten lines fill the rows and the top is still 0; with i = 10 there are eleven
        // and the top becomes 1.
        QCOMPARE(f.view->TopLine(), std::max(0, i + 1 - 10));  // the newest line stands in row 9 once rows run out
        // Events run at every fourth line only, so several scrolls pile up before a paint. The
        // pixels moved and the areas still waiting for paint have to stay in step through that.
        if (i % 4 == 0) QApplication::processEvents();
    }
    QCOMPARE(f.view->ShownText(f.view->TopLine() + 9), QString("warning 24"));
    QCOMPARE(f.OnScreen(), f.Repainted());
}

void BigTextTest::appendingWithRedrawJumpsBackFromElsewhere() {
    Fixture f;
    f.SizeTo(80, 20);
    f.AddNumbered(40);
    f.view->ScrollTo(30, 5);
    f.view->AddLine("last", true);
    QCOMPARE(f.view->LeftColumn(), 0);
    // The new line makes 41, and 41 - 10 rows gives 31 as the last top line.
    QCOMPARE(f.view->TopLine(), 31);
    QCOMPARE(f.OnScreen(), f.Repainted());
    // Without Redraw nothing moves.
    f.view->AddLine("quiet", false);
    QCOMPARE(f.view->TopLine(), 31);
}

// Scrolling moves pixels and paints only the uncovered strip: the result
// must match a complete repaint, in both directions.
void BigTextTest::scrollingShowsWhatAFreshPaintShows() {
    Fixture f(TScrollStyle::ssBoth);
    f.SizeTo(40, 21);
    // Each line has its own length and number, so a strip painted at the wrong row or column
    // differs from the fresh paint. The longest is 59 + 2 = 61 columns, wider than the 40 in view.
    for (int i = 0; i < 60; ++i) f.view->AddLine(std::string(static_cast<std::size_t>(i), '=') + std::to_string(i), false);
    f.view->RecalcRange();
    f.OnScreen();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } steps[] = {{Qt::Key_Down, Qt::NoModifier},  {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier},
                 {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
                 {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_F4, Qt::NoModifier}};
    for (const auto& step : steps) {
        QTest::keyClick(f.view, step.key, step.modifiers);
        // Compared after each step, not once at the end, because a later jump could paint over
        // pixels left wrong by an earlier one.
        QCOMPARE(f.OnScreen(), f.Repainted());
    }
}

void BigTextTest::tabsAreShownExpanded() {
    Fixture f;
    f.SizeTo(80, 20);
    // Positions count from 1 and a tab runs to the next multiple of 8. In the first case the tab
    // stands at position 2 and fills 2 to 7 with six blanks, which puts b on 8. A tab already on a
    // multiple fills eight.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"a\tb", "a      b"},                       // b lands on position 8
        {"1234567\tx", "1234567        x"},         // a tab at position 8 shows as 8 blanks
        {"\t\tend", "               end"},          // 7 blanks, then 8
        {"ab\xE9\tc", "ab\xE9    c"},               // bytes above 127 count as one column
    };
    for (const auto& c : cases) {
        f.view->Clear();
        f.view->AddLine(c.stored, false);
        // The bytes are read as Latin-1, one character for each, so 0xE9 takes one column and the
        // tab after it at position 4 gives four blanks.
        QCOMPARE(f.view->ShownText(0), QString::fromLatin1(c.shown));
        QCOMPARE(f.view->GetLine(0), std::string(c.stored));  // stored as it came
    }
    QCOMPARE(f.view->ShownText(0).at(2), QChar(0xE9));

    // The tab's blanks on screen are the blanks of the expanded text.
    f.view->Clear();
    f.view->AddLine("\tmark", false);
    // Seven blanks, what a tab at position 1 expands to, so both rows must come out pixel for
    // pixel alike.
    f.view->AddLine("       mark", false);
    f.view->RecalcRange();
    const QImage shown = f.Repainted();
    const int height = f.view->LineHeight();
    QCOMPARE(shown.copy(0, 0, shown.width(), height), shown.copy(0, height, shown.width(), height));
}

void BigTextTest::longLinesWidenTheHorizontalRange() {
    Fixture f;
    f.SizeTo(80, 20);
    f.view->AddLine(std::string(300, 'x'), false);
    f.view->RecalcRange();
    QCOMPARE(f.view->LongestLine(), 300);
    QCOMPARE(f.view->ColumnRange(), 300 - 80);
    QTest::keyClick(f.view, Qt::Key_End);
    QCOMPARE(f.view->LeftColumn(), 220);
    // The last character is in view at the right edge.
    const QImage shown = f.Repainted();
    // From left column 220, visible column 79 holds character 299, the last of the 300.
    const int lastColumnX = 79 * f.view->CharWidth();
    QVERIFY(BandHasInk(shown, 0, f.view->LineHeight(), f.Background(), lastColumnX, lastColumnX + f.view->CharWidth()));

    // Tabs count as shown; appending with Redraw is measured too.
    f.view->AddLine(std::string(45, '\t'), true);
    // The first tab gives 7 blanks and each of the other 44 gives 8, so the line counts 359
    // columns although it stores 45 bytes.
    QCOMPARE(f.view->LongestLine(), 7 + 44 * 8);
    QCOMPARE(f.view->ColumnRange(), 359 - 80);

    // Loading measures all lines afresh; clearing falls back to 255 columns.
    f.view->LoadFromText("short\n" + std::string(400, 'y') + "\n");
    // 400 - 80 = 320. The 359 columns of the line replaced by the load no longer count.
    QCOMPARE(f.view->ColumnRange(), 320);
    QTest::keyClick(f.view, Qt::Key_End);
    f.view->Clear();
    QCOMPARE(f.view->ColumnRange(), 175);
    // End had moved the view to column 320; when the range shrinks to 175 the position is pulled
    // back with it.
    QCOMPARE(f.view->LeftColumn(), 175);
}

void BigTextTest::fixedFontIsARealFamilyAndColumnsKeepItsPitch() {
    Fixture f(TScrollStyle::ssNone);
    const QFontInfo info(f.view->font());
    QVERIFY(!info.family().isEmpty());
    QVERIFY2(QFontDatabase::families().contains(info.family()), qPrintable(info.family()));
    QVERIFY(info.fixedPitch());
    QCOMPARE(f.view->font().pixelSize(), 12);

    // Column 40 is drawn 40 character widths in, however far into the line.
    f.SizeTo(80, 4);
    f.view->AddLine(std::string(100, ' ') + "W", false);
    f.view->RecalcRange();
    // The W is character 100, so with column 60 at the left edge it belongs in visible column 100
    // - 60 = 40.
    f.view->ScrollTo(60, 0);
    const auto [first, last] = InkSpan(f.Repainted(), 0, f.view->LineHeight(), f.Background());
    const int cellLeft = 40 * f.view->CharWidth();
    // One pixel of overhang is allowed on either side of the cell, for glyph edges. If nothing was
    // drawn, first is -1 and the check fails too.
    QVERIFY2(first >= cellLeft - 1 && last <= cellLeft + f.view->CharWidth(),
             qPrintable(QString("%1..%2 outside cell at %3").arg(first).arg(last).arg(cellLeft)));
}

void BigTextTest::colorsComeFromRgbOrThePalette() {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    const struct {
        // A plain number holds red in its low byte, then green, then blue, so 0x00123456 has red
        // 0x56 and blue 0x12. The named colors are looked up in the palette, whose three entries
        // differ so that a mix-up would show.
        zandrel::TColor color;
        QColor expected;
    } cases[] = {
        {0x000000FF, QColor(255, 0, 0)}, {0x0000FF00, QColor(0, 255, 0)}, {0x00FF0000, QColor(0, 0, 255)},
        {0x00123456, QColor(0x56, 0x34, 0x12)}, {zandrel::clWindow, QColor(1, 2, 3)},
        {zandrel::clWindowText, QColor(4, 5, 6)}, {zandrel::clBtnFace, QColor(7, 8, 9)},
    };
    for (const auto& c : cases) QCOMPARE(zandrel::ToQColor(c.color, palette), c.expected);
}

void BigTextTest::backColorFillsTheTextOrTheWholeBand() {
    Fixture f;
    f.SizeTo(80, 20);
    f.view->AddColorLine("ab", zandrel::clBlack, 0x000000FF, false);
    f.view->RecalcRange();
    const QColor red(255, 0, 0);
    const int middle = f.view->LineHeight() / 2;
    const int farRight = 70 * f.view->CharWidth();
    QImage shown = f.Repainted();
    // Just past the two characters the row is background again. Names are compared, since a
    // palette color and a pixel color can differ in form while showing the same RGB.
    QCOMPARE(shown.pixelColor(2 * f.view->CharWidth() + 1, middle).name(), f.Background().name());
    QCOMPARE(shown.pixelColor(farRight, middle).name(), f.Background().name());
    QCOMPARE(shown.pixelColor(1, 1), red);  // the text's own background is opaque

    f.view->SetFillBack(true);
    shown = f.Repainted();
    QCOMPARE(shown.pixelColor(farRight, middle), red);
    // FillBack widens the red to the whole row but not beyond it: one pixel into the next row is
    // still background.
    QCOMPARE(shown.pixelColor(farRight, f.view->LineHeight() + 1).name(), f.Background().name());

    f.view->SetColor(0x0000FF00);
    shown = f.Repainted();
    // SetColor changes what shows where no line has its own color, here the empty second row.
    QCOMPARE(shown.pixelColor(farRight, f.view->LineHeight() + 1), QColor(0, 255, 0));
}

void BigTextTest::reloadingAndResizingPullThePositionBack() {
    Fixture f;
    f.SizeTo(80, 20);
    f.AddNumbered(100);
    f.view->ScrollTo(20, 50);
    f.view->LoadFromText("one\ntwo\n");
    QCOMPARE(f.view->TopLine(), 0);
    // Only the line range shrank. The columns still run to 175, so column 20 remains valid and is
    // kept.
    QCOMPARE(f.view->LeftColumn(), 20);

    f.AddNumbered(28);  // 30 lines in 10 rows
    f.view->ScrollTo(0, 20);
    // Thirty rows now hold all 30 lines, which leaves no range, so the top line goes from 20 to 0.
    f.SizeTo(80, 60);
    QCOMPARE(f.view->VisibleRows(), 30);
    QCOMPARE(f.view->TopLine(), 0);
}

void BigTextTest::fontChangeRemeasuresAndClamps() {
    Fixture f;
    f.SizeTo(80, 20);
    f.AddNumbered(30);
    // Both positions stand at their limits, 255 - 80 = 175 and 30 - 10 = 20.
    f.view->ScrollTo(175, 20);
    const int oldWidth = f.view->CharWidth();
    const int oldHeight = f.view->LineHeight();
    f.view->SetFontFixed(24);
    QVERIFY(f.view->CharWidth() > oldWidth);
    QVERIFY(f.view->LineHeight() > oldHeight);
    QVERIFY(f.view->VisibleRows() < 10);
    QCOMPARE(f.view->ColumnRange(), 255 - f.view->VisibleColumns());
    // Larger cells mean fewer rows and columns in view and so longer ranges. The old positions
    // remain valid and must not move.
    QCOMPARE(f.view->LeftColumn(), 175);
    QCOMPARE(f.view->TopLine(), 20);

    // A font set directly on the widget goes through the same measuring.
    QFont small = f.view->font();
    small.setPixelSize(8);
    f.view->setFont(small);
    QVERIFY(f.view->VisibleRows() > 10);
    QVERIFY(f.view->ColumnRange() < 175);
    // Smaller cells shorten both ranges below the old positions, so each is pulled back to its new
    // limit.
    QCOMPARE(f.view->LeftColumn(), f.view->ColumnRange());
    QCOMPARE(f.view->TopLine(), f.view->LineRange());
}

void BigTextTest::clickTakesFocusAndBarFollowsTheThumb() {
    Fixture f;
    f.SizeTo(80, 20);
    f.AddNumbered(100);
    QCOMPARE(f.view->focusPolicy(), Qt::ClickFocus);
    QVERIFY(!f.view->hasFocus());
    // The click lands on the viewport, yet the focus has to go to the view itself.
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton);
    QVERIFY(f.view->hasFocus());

    f.view->verticalScrollBar()->setValue(37);
    QCOMPARE(f.view->TopLine(), 37);
    f.view->ScrollCommand(TBigText::kVerticalBar, TBigText::kThumbTrack, 500);
    // A thumb position past the end is held at 100 - 10 = 90, and the bar is set to match. The one
    // below zero further down is held at 0.
    QCOMPARE(f.view->TopLine(), 90);
    QCOMPARE(f.view->verticalScrollBar()->value(), 90);
    f.view->ScrollCommand(TBigText::kVerticalBar, TBigText::kThumbTrack, -3);
    QCOMPARE(f.view->TopLine(), 0);
    // The end of a drag carries a position too, but it is not taken over: the view stays at 0, not
    // 50.
    f.view->ScrollCommand(TBigText::kVerticalBar, TBigText::kEndScroll, 50);
    QCOMPARE(f.view->TopLine(), 0);
}

void BigTextTest::missingFileRaisesInOutError() {
    Fixture f;
    f.AddNumbered(3);
    QVERIFY_THROWS_EXCEPTION(zandrel::EInOutError, f.view->LoadFromFile("/nonexistent/dir/file.pas"));
    // The three old lines are gone after the failed load, so a caller that catches the error is
    // left with an empty view.
    QCOMPARE(f.view->Count(), 0);
}

// Builds the QApplication that the widgets need and runs each private slot of the class as a test.
QTEST_MAIN(BigTextTest)
#include "big_text_test.moc"
