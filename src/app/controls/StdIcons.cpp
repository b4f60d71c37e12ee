#include "app/controls/StdIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Strokes are laid out on a 16 x 16 grid and scaled, so the 32-pixel copy
// for high-density screens is the same drawing.
QPixmap DrawIcon(int index, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    QPainterPath path;
    QColor color;
    if (index == QEL_ICON_OK) {
        path.moveTo(2.5, 8.5);
        path.lineTo(6.5, 12.5);
        path.lineTo(13.5, 3.5);
        color = QColor(0, 140, 0);
    } else {
        path.moveTo(3.5, 3.5);
        path.lineTo(12.5, 12.5);
        path.moveTo(12.5, 3.5);
        path.lineTo(3.5, 12.5);
        color = QColor(200, 0, 0);
    }
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return pixmap;
}

} // namespace

QIcon GetQelStdIco16(int index)
{
    if (index != QEL_ICON_OK && index != QEL_ICON_CANCEL)
        return {};
    QIcon icon;
    icon.addPixmap(DrawIcon(index, 16));
    icon.addPixmap(DrawIcon(index, 32));
    return icon;
}
