// The 16-bit build's progress bar: its rules for positions and sizes, and
// the boxes a user sees.
#include <QImage>
#include <QtTest>

#include "workspace/box_progress_bar.h"

using zandrel::TProgressBar;

// Sets up progress bars without showing them and checks their numbers and their picture.
// BoxesShown renders a bar into an image and counts the boxes along its middle row, so BoxCount,
// which the bar reports, can be held against what is drawn. Each test makes a bar of its own, so
// no state passes between them.
class BoxProgressBarTest : public QObject {
    Q_OBJECT

    // Boxes seen on the middle row of the rendered bar: runs of box colour.
    static int BoxesShown(TProgressBar& bar) {
        const QImage image = bar.grab().toImage();
        const QRgb box = bar.BoxColor().rgb();
        int runs = 0;
        bool inBox = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool isBox = image.pixel(x, image.height() / 2) == box;
            // A box counts at its first pixel only; the gap after it ends the run. Boxes that
            // touched would count as one.
            if (isBox && !inBox) ++runs;
            inBox = isBox;
        }
        return runs;
    }

private slots:
    void positionsOutsideTheRangeAreIgnored() {
        TProgressBar bar;
        bar.SetMax(97);
        bar.SetPosition(97);
        for (int engine : {98, 99, 100}) bar.SetPosition(engine);
        // The three positions just past the maximum are dropped, not clamped or wrapped, so the
        // last valid one stays.
        QCOMPARE(bar.Position(), 97);
        bar.SetPosition(0);
        QCOMPARE(bar.Position(), 0);
    }

    void anEmptyRangeDrawsNoBox() {
        TProgressBar bar;
        bar.SetMax(0);
        bar.SetPosition(0);
        QCOMPARE(bar.BoxCount(), 0);
        QCOMPARE(BoxesShown(bar), 0);
    }

    void aBoxIsAtLeastThreePixelsWide() {
        TProgressBar bar;
        bar.SetBoxWidth(1);
        QCOMPARE(bar.BoxWidth(), 3);
    }

    void aFullBar87PixelsWideShowsTwelveBoxesOfSeven() {
        TProgressBar bar;
        bar.SetAligned(true);
        bar.SetBounds(0, 0, 87, 20);
        bar.SetBoxColor(QColor(0, 0, 128));
        bar.SetMax(97);
        bar.SetPosition(97);
        QCOMPARE(bar.width(), 87);
        // 87 / 7 is 12 with 3 pixels left over, too few for another box.
        QCOMPARE(bar.BoxCount(), 12);
        QCOMPARE(BoxesShown(bar), 12);
    }

    void anUnalignedBarTakesWholeBoxesAndTheFrameFollowsTheBevel() {
        TProgressBar bar;
        bar.SetBounds(0, 0, 100, 20);
        // The frame takes 2 of the 100 pixels. The remaining 98 hold exactly 14 boxes of 7, so
        // nothing is cut off and the width stays 100; without the frame it becomes 98.
        QCOMPARE(bar.width(), 2 + 98 - 98 % 7);
        const int framed = bar.width();
        bar.SetBevelStyle(TProgressBar::NoFrame);
        QCOMPARE(bar.width(), framed - 2);
    }

    void halfwayShowsHalfTheBoxes() {
        TProgressBar bar;
        bar.SetAligned(true);
        bar.SetBounds(0, 0, 143, 24);
        bar.SetBoxColor(QColor(0, 0, 128));
        bar.SetPosition(50);
        // Evaluated from the left in whole numbers: 143 / 7 is 20 boxes, and half of them is 10.
        QCOMPARE(BoxesShown(bar), 143 / 7 / 2);
    }
};

QTEST_MAIN(BoxProgressBarTest)
#include "box_progress_bar_test.moc"
