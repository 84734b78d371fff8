#include "workspace/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zandrel {
namespace {

constexpr int kSizes[] = {16, 24, 32, 48};

// Paints on a transparent square in units of a sixteenth of its side.
template <typename Draw>
QPixmap Picture(int size, Draw draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return pixmap;
}

void Page(QPainter& painter, const QRectF& place, const QColor& fill) {
    painter.setPen(QPen(QColor(60, 60, 60), 0.8));
    painter.setBrush(fill);
    painter.drawRect(place);
}

void Bar(QPainter& painter, qreal x, qreal y, qreal length, const QColor& colour) {
    painter.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, y), QPointF(x + length, y));
}

void DrawChanges(QPainter& painter) {
    Page(painter, QRectF(2.5, 1.5, 11, 13), QColor(255, 255, 250));
    Bar(painter, 4.5, 4.5, 6, QColor(120, 120, 120));
    Bar(painter, 4.5, 7, 7, QColor(200, 30, 30));
    Bar(painter, 4.5, 9.5, 7, QColor(20, 150, 40));
    Bar(painter, 4.5, 12, 5, QColor(120, 120, 120));
}

void DrawReplace(QPainter& painter, bool on) {
    const QColor arrow = on ? QColor(215, 90, 0) : QColor(110, 110, 110);
    Page(painter, QRectF(1.5, 3.5, 9, 11), on ? QColor(255, 236, 205) : QColor(250, 250, 250));
    Bar(painter, 3.5, 7, 5, QColor(130, 130, 130));
    Bar(painter, 3.5, 9.5, 5, QColor(130, 130, 130));
    Bar(painter, 3.5, 12, 4, QColor(130, 130, 130));
    // From the page's top right round to its side, ending in a head.
    QPainterPath path;
    path.moveTo(7, 3);
    path.cubicTo(9, 0, 15, 1, 14, 6);
    path.lineTo(13.5, 8);
    painter.setPen(QPen(arrow, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    QPainterPath head;
    head.moveTo(11, 7);
    head.lineTo(13.5, 10.5);
    head.lineTo(15.8, 7);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow);
    painter.drawPath(head);
}

}  // namespace

QIcon ChangesIcon() {
    QIcon icon;
    for (const int size : kSizes) icon.addPixmap(Picture(size, DrawChanges));
    return icon;
}

QIcon ReplaceIcon() {
    QIcon icon;
    for (const int size : kSizes) {
        icon.addPixmap(Picture(size, [](QPainter& p) { DrawReplace(p, false); }), QIcon::Normal, QIcon::Off);
        icon.addPixmap(Picture(size, [](QPainter& p) { DrawReplace(p, true); }), QIcon::Normal, QIcon::On);
    }
    return icon;
}

}  // namespace zandrel
