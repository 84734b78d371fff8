#include "workspace/program_icon.h"

#include <QPainter>

namespace zandrel {

QPixmap ProgramIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setPen(QPen(QColor(40, 40, 40), unit * 0.6));
    painter.setBrush(QColor(255, 255, 245));
    painter.drawRect(QRectF(unit * 2, unit * 1, unit * 12, unit * 14));
    // Lines of a source at three indentation depths.
    const int indents[] = {0, 1, 2, 2, 1, 0};
    const int lengths[] = {7, 6, 5, 4, 5, 6};
    painter.setPen(QPen(QColor(30, 80, 170), unit * 1.0, Qt::SolidLine, Qt::FlatCap));
    for (int row = 0; row < 6; ++row) {
        const qreal y = unit * (3.5 + 2 * row);
        const qreal x = unit * (3.5 + 1.5 * indents[row]);
        painter.drawLine(QPointF(x, y), QPointF(x + unit * lengths[row] * 1.1, y));
    }
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) icon.addPixmap(ProgramIconPixmap(size));
    return icon;
}

}  // namespace zandrel
