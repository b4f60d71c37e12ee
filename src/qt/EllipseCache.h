#pragma once

#include <QRectF>

class QPainter;

// Small ellipses (the end marks of the lines, above all) drawn once into a
// picture per size, pen, brush and place within a pixel, then copied:
// smoothing a curve a few pixels across costs many times more than copying
// its pixels. The place within a pixel is kept to a sixteenth of a pixel, so
// a copy lies at most a thirty-second of a pixel from where the painter
// would draw it. Holds a bounded number of pictures for the whole program
// (the user interface thread).
class EllipseCache
{
public:
    // The largest ellipse copied, in device pixels across.
    static constexpr int max_side = 24;

    // Draws the ellipse in rect (the painter's coordinates) with its pen,
    // brush and smoothing through a picture. False, drawing nothing, when the
    // ellipse or the painter does not suit: larger than max_side, a transform
    // that turns or shears, a device other than an image at its own
    // resolution, a composition other than plain painting over.
    static bool Draw(QPainter &painter, const QRectF &rect);
};
