#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <QSvgRenderer>

// An icon drawn from an SVG file at whatever size is asked, whose disabled
// look is a faded copy of its normal one (qelImageCopyAsSpecificBlend):
// the toolbar's faded image list, sharp at every screen scale.
class CFadedIconEngine : public QIconEngine
{
public:
    CFadedIconEngine(const QString &svg_path, int percent, QRgb transparent);

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override { return QStringLiteral("CFadedIconEngine"); }
    bool isNull() override;

private:
    QString svg_path;
    int percent;
    QRgb transparent;
    QSvgRenderer svg;
    // Buttons repaint often: each size and look is drawn once.
    QHash<QPair<QSize, int>, QPixmap> drawn;
};
