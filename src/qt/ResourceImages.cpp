/*
 * Finds icons and cursors by name in the Qt resources. A cursor has two sources: its SVG,
 * rasterised at the highest device pixel ratio among the screens, and its hot spot, looked up in a
 * table that is parsed on first use and kept for the rest of the run. Both lookups test for the
 * file first, so an unknown name ends in a fallback value.
 */
#include "qt/ResourceImages.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTextStream>

#include <algorithm>

namespace {

QString CursorPath(const QString &name)
{
    return QStringLiteral(":/cursors/%1.svg").arg(name);
}

const QHash<QString, QPoint> &HotSpots()
{
    // A list that cannot be opened leaves the table empty for good, and each hot spot is then (0,
    // 0).
    static const QHash<QString, QPoint> spots = [] {
        QHash<QString, QPoint> read;
        QFile file(QStringLiteral(":/cursors/hotspots.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return read;
        QTextStream in(&file);
        while (!in.atEnd()) {
            // Runs of blanks count as one, so "hand  10 4" still gives three fields.
            const QStringList fields = in.readLine().simplified().split(QLatin1Char(' '));
            bool x_ok = false;
            bool y_ok = false;
            if (fields.size() == 3) {
                const int x = fields[1].toInt(&x_ok);
                const int y = fields[2].toInt(&y_ok);
                if (x_ok && y_ok)
                    read.insert(fields[0], QPoint(x, y));
            }
        }
        return read;
    }();
    return spots;
}

} // namespace

QString ResourceImages::IconPath(const QString &name)
{
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

QIcon ResourceImages::Icon(const QString &name)
{
    const QString path = IconPath(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QPoint ResourceImages::HotSpot(const QString &name)
{
    return HotSpots().value(name);
}

QCursor ResourceImages::Cursor(const QString &name)
{
    const QString path = CursorPath(name);
    if (!QFile::exists(path))
        return QCursor(Qt::ArrowCursor);
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return QCursor(Qt::ArrowCursor);
    // Drawn for the densest screen, so that it stays sharp when scaled.
    qreal ratio = 1;
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    // At a ratio of 1.5 the 32 units become 48 pixels.
    const int side = qRound(cursor_size * ratio);
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    painter.end();
    // Makes those pixels count as 32 units again, the units of the hot spots.
    picture.setDevicePixelRatio(ratio);
    const QPoint spot = HotSpot(name);
    return QCursor(picture, spot.x(), spot.y());
}
