/*
 * Reads a screen's colour depth and fades pictures towards white for disabled buttons.
 */
#include "app/controls/ImageTools.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

int qelGetBitPerPixel(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen->depth() : 32;
}

QImage qelImageCopyAsSpecificBlend(const QImage &image, int percent, QRgb transparent)
{
    const int keep = std::clamp(percent, 0, 100);
    // Work happens on a converted copy, in the 32-bit layout that the QRgb cast below relies on.
    QImage faded = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb pixel = line[x];
            // The mask leaves alpha out of the comparison.
            if ((pixel & RGB_MASK) == (transparent & RGB_MASK)) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // Keeping 40 percent turns a channel of 100 into (4000 + 15300) / 100 = 193.
            auto mix = [keep](int channel) { return (channel * keep + 255 * (100 - keep)) / 100; };
            line[x] = qRgba(mix(qRed(pixel)), mix(qGreen(pixel)), mix(qBlue(pixel)), qAlpha(pixel));
        }
    }
    return faded;
}
