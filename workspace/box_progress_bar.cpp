#include "workspace/box_progress_bar.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace zandrel {

TProgressBar::TProgressBar(QWidget* parent)
    : QWidget(parent), boxColor_(palette().color(QPalette::Highlight)), color_(palette().color(QPalette::Base)) {
    resize(143, 24);
}

void TProgressBar::SetMin(int value) {
    if (value == min_) return;
    min_ = value;
    update();
}

void TProgressBar::SetMax(int value) {
    if (value == max_) return;
    max_ = value;
    update();
}

void TProgressBar::SetPosition(int value) {
    if (value == position_ || value < min_ || value > max_) return;
    position_ = value;
    update();
    emit PositionChanged(position_);
}

void TProgressBar::SetBoxWidth(int value) {
    if (value == boxWidth_) return;
    boxWidth_ = std::max(value, 3);
    SetBounds(x(), y(), width(), height());
    update();
}

void TProgressBar::SetBoxColor(const QColor& value) {
    if (value == boxColor_) return;
    boxColor_ = value;
    update();
}

void TProgressBar::SetBevelStyle(int value) {
    if (value == bevelStyle_) return;
    const bool hadFrame = bevelStyle_ != NoFrame;
    bevelStyle_ = value;
    const bool hasFrame = bevelStyle_ != NoFrame;
    if (hadFrame != hasFrame) {
        const int change = hasFrame ? 2 : -2;
        resize(width() + change, height() + change);
    }
    update();
}

void TProgressBar::SetColor(const QColor& value) {
    color_ = value;
    update();
}

void TProgressBar::SetParentColor(bool value) {
    parentColor_ = value;
    update();
}

void TProgressBar::SetBounds(int left, int top, int width, int height) {
    const int frame = 2 * FrameWidth();
    int inner = std::max(width - frame, boxWidth_);
    if (!aligned_) inner -= inner % boxWidth_;
    setGeometry(left, top, inner + frame, height);
}

int TProgressBar::BoxCount() const {
    const int boxes = width() / boxWidth_;
    if (max_ == min_) return 0;
    const double share = double(position_ - min_) / double(max_ - min_) * 100.0;
    const int shown = static_cast<int>(std::trunc(boxes * share * 0.01));
    return std::clamp(shown, 0, boxes);
}

void TProgressBar::DrawFrame(QPainter& painter) const {
    if (bevelStyle_ == NoFrame) return;
    QColor topLeft = palette().color(QPalette::Dark);
    QColor bottomRight = palette().color(QPalette::Light);
    if (bevelStyle_ == Raised) std::swap(topLeft, bottomRight);
    const int right = width() - 1, bottom = height() - 1;
    painter.setPen(topLeft);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(bottomRight);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

// Drawn into a pixmap first and copied in one step, so the bar never shows
// half drawn.
void TProgressBar::paintEvent(QPaintEvent*) {
    QPixmap buffer(size());
    {
        QPainter painter(&buffer);
        const int frame = FrameWidth();
        const QRect inside(frame, frame, width() - 2 * frame, height() - 2 * frame);
        const QWidget* parent = parentWidget();
        painter.fillRect(inside, parentColor_ && parent ? parent->palette().color(QPalette::Window) : color_);
        DrawFrame(painter);
        const QColor boxes = isEnabled() ? boxColor_ : palette().color(QPalette::Disabled, QPalette::Highlight);
        for (int i = 0, left = frame; i < BoxCount(); ++i, left += boxWidth_)
            painter.fillRect(QRect(left, frame, boxWidth_ - 2, inside.height()), boxes);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

}  // namespace zandrel
