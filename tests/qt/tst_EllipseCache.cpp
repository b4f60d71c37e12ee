/*
 * Paints the same ellipse by copying and by the painter itself and compares the pixels, then
 * checks which painters and sizes the cache refuses. A refusal is a false result from
 * EllipseCache::Draw, after which the caller has to draw the ellipse itself. Each Look is one
 * case, and Drawn renders it in one of the three ways on an otherwise equal picture.
 */
#include "qt/EllipseCache.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <cstdlib>

// A copied ellipse against the one the painter draws itself, on white.
class TestEllipseCache : public QObject
{
    Q_OBJECT
private slots:
    void CopyLooksLikeTheDrawnEllipse_data();
    void CopyLooksLikeTheDrawnEllipse();
    void UnsuitedEllipsesAreLeftToThePainter();
};

namespace {

struct Look
{
    double scale;
    QRectF rect;
    QPen pen;
    QColor fill;
};

enum class Way
{
    Nothing, // only what lies under the ellipse
    Painter,
    Cache,
};

QImage Drawn(const Look &look, Way way, bool *copied = nullptr)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The y axis points up, as the negative scale shows. The fractional offsets keep the ellipse
    // off whole pixels: the end mark's left edge lands at 30.7 * 0.13 + 3.3 = 7.29.
    painter.setTransform(QTransform(look.scale, 0, 0, -look.scale, 3.3, 57.6));
    painter.setPen(look.pen);
    painter.setBrush(look.fill);
    // Something under it, which the copy must leave showing around the ring.
    painter.drawLine(QPointF(0, 10), QPointF(40, 10));
    // The cache is asked only in its own way, so copied is false for the other two.
    const bool done = way == Way::Cache && EllipseCache::Draw(painter, look.rect);
    if (way == Way::Painter)
        painter.drawEllipse(look.rect);
    if (copied)
        *copied = done;
    return image;
}

// The largest gap in any one colour channel over all pixels, from 0 for equal pictures to 255.
// Both pictures must have the same size.
int LargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QPen Cosmetic(QColor color)
{
    // A cosmetic pen keeps its width of one pixel at every scale.
    QPen pen(color, 1.0);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// Needed for Look to be a column of test data.
Q_DECLARE_METATYPE(Look)

void TestEllipseCache::CopyLooksLikeTheDrawnEllipse_data()
{
    QTest::addColumn<Look>("look");
    QTest::newRow("end mark") << Look{0.13, QRectF(30.7, 30.2, 20, 20), Cosmetic(Qt::black), Qt::white};
    QTest::newRow("red on yellow") << Look{1.1, QRectF(5.5, 8.25, 13, 9), Cosmetic(Qt::red), Qt::yellow};
    QTest::newRow("thick pen") << Look{2.0, QRectF(4.1, 6.7, 6, 6), QPen(Qt::blue, 1.5), Qt::white};
    QTest::newRow("no pen") << Look{1.7, QRectF(3.3, 9.1, 7, 7), QPen(Qt::NoPen), Qt::darkGreen};
    QTest::newRow("hollow") << Look{1.0, QRectF(12.2, 14.6, 15, 15), Cosmetic(Qt::black), QColor()};
}

void TestEllipseCache::CopyLooksLikeTheDrawnEllipse()
{
    QFETCH(Look, look);
    bool copied = false;
    const QImage copy = Drawn(look, Way::Cache, &copied);
    QVERIFY(copied);
    // Guards against a cache that reports success and paints nothing.
    QVERIFY(copy != Drawn(look, Way::Nothing));
    // Twice: the second time from the cache.
    QCOMPARE(Drawn(look, Way::Cache), copy);
    const QImage drawn = Drawn(look, Way::Painter);
    // The copy lies within a thirty-second of a pixel of the drawn ellipse:
    // only the smoothed edge may differ, and little.
    const int difference = LargestDifference(copy, drawn);
    QVERIFY2(difference <= 24, qPrintable(QString::number(difference)));
}

void TestEllipseCache::UnsuitedEllipsesAreLeftToThePainter()
{
    const QRectF rect(10, 10, 20, 20);
    {
        // Larger than the largest copied.
        QImage image(100, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.scale(2, 2);
        // The scale makes the ellipse 40 pixels wide, while the unscaled 20 below are accepted.
        QVERIFY(!EllipseCache::Draw(painter, rect));
        painter.resetTransform();
        QVERIFY(EllipseCache::Draw(painter, rect));
        painter.rotate(30);
        QVERIFY(!EllipseCache::Draw(painter, rect));
        // Each state is undone before the next is set, so every refusal has a single cause.
        painter.resetTransform();
        painter.setClipRect(0, 0, 50, 50);
        QVERIFY(!EllipseCache::Draw(painter, rect));
        painter.setClipping(false);
        painter.setOpacity(0.5);
        QVERIFY(!EllipseCache::Draw(painter, rect));
    }
    {
        // A picture records shapes, not pixels.
        QPicture picture;
        QPainter painter(&picture);
        QVERIFY(!EllipseCache::Draw(painter, rect));
    }
    {
        QImage image(100, 100, QImage::Format_RGB32);
        // Two device pixels to a unit, with no transform set on the painter: its transform alone
        // does not tell the size in pixels.
        image.setDevicePixelRatio(2);
        QPainter painter(&image);
        QVERIFY(!EllipseCache::Draw(painter, rect));
    }
}

QTEST_MAIN(TestEllipseCache)
#include "tst_EllipseCache.moc"
