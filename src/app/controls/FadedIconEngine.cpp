/*
 * Draws an SVG icon at the size asked for. paint turns the target rectangle into device pixels and
 * lets pixmap render it; the disabled look is then faded by qelImageCopyAsSpecificBlend.
 */
#include "app/controls/FadedIconEngine.h"

#include "app/controls/ImageTools.h"

#include <QFile>
#include <QImage>
#include <QPainter>

CFadedIconEngine::CFadedIconEngine(const QString &svg_path, int percent, QRgb transparent)
    : svg_path(svg_path), percent(percent), transparent(transparent)
{
    // If the file does not exist, svg stays invalid: isNull then reports true and pixmap returns
    // an empty pixmap.
    if (QFile::exists(svg_path))
        svg.load(svg_path);
}

QPixmap CFadedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    if (!svg.isValid() || size.isEmpty())
        return QPixmap();
    const bool faded = mode == QIcon::Disabled;
    const auto key = qMakePair(size, faded ? 1 : 0);
    if (const auto it = drawn.constFind(key); it != drawn.constEnd())
        return *it;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    if (mode == QIcon::Disabled)
        image =
            qelImageCopyAsSpecificBlend(image.convertToFormat(QImage::Format_ARGB32), percent, transparent);
    return QPixmap::fromImage(image);
}

void CFadedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // At a ratio of 2 a 16 by 16 rectangle is filled from a 32 by 32 pixmap, which keeps it sharp.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QIconEngine *CFadedIconEngine::clone() const
{
    return new CFadedIconEngine(svg_path, percent, transparent);
}

bool CFadedIconEngine::isNull()
{
    return !svg.isValid();
}
