#include "app/controls/FadedIconEngine.h"

#include "app/controls/ImageTools.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

CFadedIconEngine::CFadedIconEngine(const QString &svg_path, int percent, QRgb transparent)
    : svg_path(svg_path), percent(percent), transparent(transparent)
{
}

QPixmap CFadedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    QSvgRenderer svg(svg_path);
    if (!svg.isValid() || size.isEmpty())
        return QPixmap();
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
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QIconEngine *CFadedIconEngine::clone() const
{
    return new CFadedIconEngine(svg_path, percent, transparent);
}

bool CFadedIconEngine::isNull()
{
    return !QSvgRenderer(svg_path).isValid();
}
