/*
 * Draw maps an ellipse to device pixels, gathers what decides its look into a Key, and finds the
 * matching picture or paints it once. Split separates the position into whole pixels, used for
 * placing the copy, and a phase, which belongs to the key. Ellipses of one look at different
 * places can thus share a picture. On false nothing has been drawn and the caller must draw the
 * ellipse itself.
 */
#include "qt/EllipseCache.h"

#include <QBrush>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace {

// Places within a pixel, along each axis.
constexpr int phases = 16;
// Past this many pictures the cache starts afresh.
constexpr std::size_t max_pictures = 4096;

// Sizes are rounded to 1/64 pixel, so 9.5 pixels becomes 608, and nearly equal sizes share the
// picture of whichever came first. The scales are part of the key because a geometric pen's width
// and a mirrored axis depend on them.
struct Key
{
    int width, height;    // in 1/64 device pixels
    int phase_x, phase_y; // in 1/phases of a pixel
    double scale_x, scale_y;
    bool smooth;
    QPen pen;
    QBrush brush;
    bool operator==(const Key &) const = default;
};

// Pens and brushes enter by colour alone, and the scales and smoothing not at all. Keys that
// differ only there share a hash and are told apart by operator==.
struct KeyHash
{
    std::size_t operator()(const Key &key) const
    {
        std::size_t hash = std::hash<int>()(key.width);
        for (std::size_t part : {std::size_t(key.height), std::size_t(key.phase_x), std::size_t(key.phase_y),
                                 std::size_t(key.pen.color().rgba()), std::size_t(key.brush.color().rgba())})
            hash = hash * 31 + part;
        return hash;
    }
};

std::unordered_map<Key, QImage, KeyHash> &Pictures()
{
    static std::unordered_map<Key, QImage, KeyHash> pictures;
    return pictures;
}

// The whole pixels of a device coordinate and its place within the pixel.
void Split(double coordinate, int &whole, int &phase)
{
    // floor, not truncation, keeps the phase positive left of zero: -0.25 gives whole -1 and phase
    // 12.
    const double floor = std::floor(coordinate);
    whole = static_cast<int>(floor);
    phase = static_cast<int>(std::lround((coordinate - floor) * phases));
    // Rounding can reach the next pixel: 10.97 gives 15.52, hence 16, and becomes whole 11 with
    // phase 0.
    if (phase == phases) {
        phase = 0;
        ++whole;
    }
}

} // namespace

bool EllipseCache::Draw(QPainter &painter, const QRectF &rect)
{
    const QTransform mapping = painter.transform();
    const QPaintDevice *device = painter.device();
    if (mapping.type() > QTransform::TxScale || !device || device->devType() != QInternal::Image ||
        device->devicePixelRatio() != 1 || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // mapRect returns an ordered rectangle even where the mapping flips y, so topLeft() is the
    // upper left on the device.
    const QRectF shape = mapping.mapRect(rect);
    const QPen pen = painter.pen();
    // The pen's width in device pixels. One factor serves both axes, so a geometric pen under
    // unequal scales is refused below; a flipped axis passes, as absolute values are compared.
    const double pen_width = pen.style() == Qt::NoPen ? 0
                             : pen.isCosmetic()       ? std::max(1.0, pen.widthF())
                                                      : pen.widthF() * std::abs(mapping.m11());
    if (shape.isEmpty() || shape.width() > max_side || shape.height() > max_side || pen_width > max_side ||
        (!pen.isCosmetic() && std::abs(mapping.m11()) != std::abs(mapping.m22())))
        return false;

    // The picture holds the pen's reach outside the rectangle and a pixel
    // of smoothing on every side.
    const int margin = static_cast<int>(std::ceil(pen_width / 2)) + 1;
    const QPointF corner = shape.topLeft() - QPointF(margin, margin);
    int x = 0, y = 0;
    Key key{static_cast<int>(std::lround(shape.width() * 64)),
            static_cast<int>(std::lround(shape.height() * 64)),
            0,
            0,
            mapping.m11(),
            mapping.m22(),
            painter.testRenderHint(QPainter::Antialiasing),
            pen,
            painter.brush()};
    Split(corner.x(), x, key.phase_x);
    Split(corner.y(), y, key.phase_y);

    auto &pictures = Pictures();
    auto it = pictures.find(key);
    if (it == pictures.end()) {
        // Clearing drops every picture at once; the iterator is set anew by emplace below.
        if (pictures.size() >= max_pictures)
            pictures.clear();
        // The two extra pixels leave room for the phase, which shifts the drawing by less than
        // one: a width of 9.5 with margin 2 gives 10 + 4 + 2 = 16.
        QImage picture(static_cast<int>(std::ceil(shape.width())) + 2 * margin + 2,
                       static_cast<int>(std::ceil(shape.height())) + 2 * margin + 2,
                       QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter draw(&picture);
        draw.setRenderHint(QPainter::Antialiasing, key.smooth);
        draw.setPen(pen);
        draw.setBrush(key.brush);
        // The corner lands on the picture's pixel (0, 0) at its phase.
        draw.setTransform(mapping *
                          QTransform::fromTranslate(static_cast<double>(key.phase_x) / phases - corner.x(),
                                                    static_cast<double>(key.phase_y) / phases - corner.y()));
        draw.drawEllipse(rect);
        // Painting must be finished before the picture is moved into the map.
        draw.end();
        it = pictures.emplace(std::move(key), std::move(picture)).first;
    }
    // x and y are device pixels already. Under the identity transform the picture is copied pixel
    // for pixel, and the caller's mapping is then put back.
    painter.setTransform(QTransform());
    painter.drawImage(QPoint(x, y), it->second);
    painter.setTransform(mapping);
    return true;
}
