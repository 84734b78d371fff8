// The 16-bit build's own progress bar: a row of separate boxes, drawn off
// screen and copied in one step, with the interface of the platform's bar.
#pragma once

#include <QColor>
#include <QWidget>

namespace zandrel {

class TProgressBar : public QWidget {
    Q_OBJECT
public:
    enum Bevel : int { NoFrame = 0, Lowered = 1, Raised = 2 };

    explicit TProgressBar(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int BoxWidth() const { return boxWidth_; }
    QColor BoxColor() const { return boxColor_; }
    int BevelStyle() const { return bevelStyle_; }
    QColor Color() const { return color_; }
    bool ParentColor() const { return parentColor_; }
    // An aligned bar (one that fills its panel) keeps the width it is given.
    bool Aligned() const { return aligned_; }

    void SetMin(int value);
    void SetMax(int value);
    // A position outside Min to Max is ignored: the bar keeps its old one.
    void SetPosition(int value);
    // Stored as at least 3; the bar's width becomes whole boxes plus frame.
    void SetBoxWidth(int value);
    void SetBoxColor(const QColor& value);
    void SetBevelStyle(int value);
    void SetColor(const QColor& value);
    void SetParentColor(bool value);
    void SetAligned(bool value) { aligned_ = value; }

    // Sets the bar's place and size by the bar's own rules.
    void SetBounds(int left, int top, int width, int height);

    // The boxes a full drawing shows now.
    int BoxCount() const;

    QSize sizeHint() const override { return size(); }

signals:
    // A new position was stored, as the platform's bar tells of its value.
    void PositionChanged(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FrameWidth() const { return bevelStyle_ == NoFrame ? 0 : 1; }
    void DrawFrame(QPainter& painter) const;

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int boxWidth_ = 7;
    QColor boxColor_;
    int bevelStyle_ = Lowered;
    QColor color_;
    bool parentColor_ = false;
    bool aligned_ = false;
};

}  // namespace zandrel
