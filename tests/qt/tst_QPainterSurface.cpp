/*
 * Draws through a QPainterSurface into images and pictures held in memory and checks the pixels
 * that come out, the values its setters return and its text measurements. Most tests build a
 * Canvas, draw at negative y so that the ink lands below the image's top edge, and call Done(),
 * which ends the painting and hands over the image. The pixel helpers then sort the result into
 * paper and ink. Canvas switches antialiasing off, so a test about smoothed edges has to switch it
 * on before it draws.
 */
#include "qt/QPainterSurface.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <memory>

// Pictures are painted at 254 dpi and zoom 1 unless a test says otherwise,
// so one logical unit is one pixel and the logical point (x, -y) is the
// pixel (x, y).
class TestQPainterSurface : public QObject
{
    Q_OBJECT
private slots:
    // QTest does not run a slot ending in _data as a test. It calls it first to fill a table, then
    // runs the slot of the same name once for each row.
    void MappingTakesLogicalUnitsToPixels_data();
    void MappingTakesLogicalUnitsToPixels();
    void RectangleFillsWithBrushAndOutlinesWithPen();
    void HollowBrushAndNullPenDrawNothing();
    void GeometricWidthFollowsZoomCosmeticDoesNot();
    void PixelsOfAFinerDeviceScaleWithTheDrawing();
    void PenStylesLeaveGaps_data();
    void PenStylesLeaveGaps();
    void EllipseAndRoundRectStayInsideTheirBox();
    void LinesAndPolylines();
    void FillsSolidAndTranslucent();
    void FocusRectIsDotted();
    void SmoothFrameIsTranslucentAndLeavesTheInside();
    void SelectingReturnsThePrevious();
    void TextSitsBelowRightOfItsPoint();
    void OpaqueBackgroundFillsTheCell();
    void TextClipCutsTextOnly();
    void TextWellInsideItsClipIsWhole();
    void TextAndShapesKeepTheirOwnPensAndPlaces();
    void LinesStayInTheirPlaceInTheOrderOfDrawing();
    void CrispHairlinesFillOneRowOfPixels_data();
    void CrispHairlinesFillOneRowOfPixels();
    void PainterIsLeftWithItsTransformAndThePen();
    void TextExtentIsInLogicalUnitsAtEveryZoom();
    void FontHeightsFollowLogFont();
    void PrintingFlag();
};

namespace {

// The order of the members matters: they are destroyed from last to first, so the surface goes
// before the painter and the painter before the image it draws on. This holds also when a failed
// QVERIFY leaves a test before Done().
struct Canvas
{
    explicit Canvas(int size = 200, double zoom = 1.0) : image(size, size, QImage::Format_ARGB32)
    {
        // A new QImage has undefined pixels, and IsWhite can only tell paper from ink on a known
        // ground.
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        painter->setTransform(QPainterSurface::ScreenMapping(zoom, {0, 0}, 254.0));
        surface = std::make_unique<QPainterSurface>(painter.get());
        // Without smoothing a drawn pixel has exactly the pen's or brush's colour, so tests can
        // compare with QCOMPARE.
        surface->SetAntialiasing(false);
    }
    // Ends the drawing and returns the image. The surface is dropped first, while the painter it
    // was given is still active. After this call surface is null, so a test must finish all its
    // drawing and measuring before it. The returned QImage shares its pixels by reference count
    // and outlives the Canvas.
    QImage Done()
    {
        surface.reset();
        painter->end();
        return image;
    }
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<QPainterSurface> surface;
};

// Allows for a faint trace of smoothing: a pixel is paper while all three channels are above 240.
// Alpha is not looked at.
bool IsWhite(QRgb c)
{
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}
// All three channels must be low, so pure red or blue is not dark, and a grey of 150 is neither
// dark nor white. Tests that count dark pixels therefore draw in black.
bool IsDark(QRgb c)
{
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

// Gives the thickness of a horizontal line that crosses column x. The whole height is counted, so
// nothing else dark may cross that column.
int DarkInColumn(const QImage &image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += IsDark(image.pixel(x, y));
    return count;
}

// Changes between ink and paper along a row.
int Transitions(const QImage &image, int y, int from, int to)
{
    // Compares neighbours from the pair (from, from + 1) up to (to - 2, to - 1), so column "to"
    // itself is not read. One dash with paper on both sides counts as two changes.
    int count = 0;
    for (int x = from + 1; x < to; ++x)
        count += IsDark(image.pixel(x, y)) != IsDark(image.pixel(x - 1, y));
    return count;
}

// Unites a one-pixel rectangle for every pixel that is not white, coloured or faint ones included.
// The result is a null rectangle when there is no ink. QRect's right() and bottom() are the last
// inked column and row, not one past them.
QRect InkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsWhite(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The height is in logical units and follows the LOGFONT rule: negative asks for the height of the
// characters, positive for that of the whole cell. The Russian character set is there for the
// Cyrillic samples.
LOGFONT Arial(int height, int weight = FW_NORMAL)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfFaceName = "Arial";
    return font;
}

} // namespace

// Lets a Pen travel through addColumn and QFETCH as a QVariant. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(Pen)

void TestQPainterSurface::MappingTakesLogicalUnitsToPixels_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("scroll");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QPointF>("device");
    // The rows follow device = logical * zoom * dpi / 254 - scroll, with the sign of y turned
    // first. For the scrolled row that is 10 - 5 = 5 and 20 - 7 = 13.
    QTest::newRow("one unit a pixel") << 1.0 << QPointF() << 254.0 << QPointF(10, -20) << QPointF(10, 20);
    QTest::newRow("zoom 2") << 2.0 << QPointF() << 254.0 << QPointF(10, -20) << QPointF(20, 40);
    QTest::newRow("scrolled") << 1.0 << QPointF(5, 7) << 254.0 << QPointF(10, -20) << QPointF(5, 13);
    // The scroll position is in units of the zoomed sheet.
    QTest::newRow("zoomed and scrolled")
        << 2.0 << QPointF(5, 7) << 254.0 << QPointF(10, -20) << QPointF(15, 33);
    // A logical unit is a tenth of a millimetre, so 254 units make one inch, which is 96 pixels at
    // 96 dpi.
    QTest::newRow("an inch at 96 dpi") << 1.0 << QPointF() << 96.0 << QPointF(254, -254) << QPointF(96, 96);
}

void TestQPainterSurface::MappingTakesLogicalUnitsToPixels()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, scroll);
    QFETCH(double, dpi);
    QFETCH(QPointF, logical);
    QFETCH(QPointF, device);
    const QPointF mapped = QPainterSurface::ScreenMapping(zoom, scroll, dpi).map(logical);
    // 96 / 254 has no exact binary form, so the points are compared with a tolerance instead of
    // for equality.
    QVERIFY2(qAbs(mapped.x() - device.x()) < 1e-9 && qAbs(mapped.y() - device.y()) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(mapped.x()).arg(mapped.y())));
}

void TestQPainterSurface::RectangleFillsWithBrushAndOutlinesWithPen()
{
    Canvas canvas;
    canvas.surface->SelectPen(Pen{PenStyle::Solid, 0, false, RGB(255, 0, 0), {}});
    canvas.surface->SelectBrush(Brush{false, RGB(0, 0, 255)});
    canvas.surface->Rectangle(20, -20, 60, -50);
    const QImage image = canvas.Done();
    // The box spans columns 20 to 60 and rows 20 to 50. The samples are its middle, its left edge,
    // its top edge, a point ten rows below it and one outside its top left corner.
    QCOMPARE(image.pixel(40, 35), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(20, 35), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(40, 20), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(40, 60), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
}

void TestQPainterSurface::HollowBrushAndNullPenDrawNothing()
{
    Canvas canvas;
    // The hollow brush still carries blue, so a surface that looked only at the colour would fill
    // the box. The outline comes from the pen the surface starts with, as none is selected yet.
    canvas.surface->SelectBrush(Brush{true, RGB(0, 0, 255)});
    canvas.surface->Rectangle(20, -20, 60, -50);
    // Width 5 and black would show plainly, so only the Null style can keep this line from
    // appearing.
    canvas.surface->SelectPen(Pen{PenStyle::Null, 5, false, RGB(0, 0, 0), {}});
    canvas.surface->MoveTo(100, -100);
    canvas.surface->LineTo(180, -100);
    const QImage image = canvas.Done();
    QCOMPARE(image.pixel(40, 35), qRgb(255, 255, 255));
    QVERIFY(IsDark(image.pixel(20, 35)));
    // Column 140 is right of the box and would cross the line at row 100.
    QCOMPARE(DarkInColumn(image, 140), 0);
}

void TestQPainterSurface::GeometricWidthFollowsZoomCosmeticDoesNot()
{
    // thickness is the expected number of dark pixels across the line. pixel_size is how many
    // device pixels the surface is told to count as one.
    struct Case
    {
        const char *name;
        bool cosmetic;
        double zoom;
        int thickness;
        double pixel_size = 1.0;
    };
    // A geometric width is multiplied by the zoom, a cosmetic one by the pixel size: 4 * 3 = 12
    // either way. A geometric width of 4 at zoom 1/16 is 0.25 pixels and is raised to one counted
    // pixel, which is 3 on the finer device. At zoom 2 it is 8, above that floor, so the pixel
    // size changes nothing.
    const Case cases[] = {
        {"geometric at zoom 1", false, 1.0, 4},
        {"geometric at zoom 3", false, 3.0, 12},
        {"cosmetic at zoom 3", true, 3.0, 4},
        // A quarter of a pixel still draws one pixel.
        {"geometric below a pixel", false, 1.0 / 16, 1},
        // A device three times finer than the screen: pixels count three.
        {"cosmetic on a finer device", true, 1.0, 12, 3.0},
        {"geometric below a pixel on a finer device", false, 1.0 / 16, 3, 3.0},
        {"geometric on a finer device", false, 2.0, 8, 3.0},
    };
    for (const Case &c : cases) {
        Canvas canvas(200, c.zoom);
        canvas.surface->SetPixelSize(c.pixel_size);
        canvas.surface->SelectPen(Pen{PenStyle::Solid, 4, c.cosmetic, RGB(0, 0, 0), {}});
        canvas.surface->MoveTo(5, -30);
        // The line is this long for the smallest zoom: at 1/16 it ends at pixel 62.5 and still
        // crosses column 50. At the larger zooms the image cuts it off.
        canvas.surface->LineTo(1000, -30);
        const QImage image = canvas.Done();
        const int dark = DarkInColumn(image, 50);
        // One pixel of difference is left for rounding at the line's edges. The second condition
        // is needed because an expected thickness of 1 would otherwise accept no line at all.
        QVERIFY2(qAbs(dark - c.thickness) <= 1 && dark > 0, c.name);
    }
}

// The print preview records the printer's pages and shows them at its own
// zoom: a width in the printer's pixels must grow and shrink with them.
void TestQPainterSurface::PixelsOfAFinerDeviceScaleWithTheDrawing()
{
    QPicture picture;
    {
        // The block destroys the surface and then the recorder before the picture is played, since
        // a QPicture is complete only when its painter has ended.
        QPainter recorder(&picture);
        recorder.setTransform(QPainterSurface::ScreenMapping(1.0, {0, 0}, 254.0));
        QPainterSurface surface(&recorder);
        surface.SetAntialiasing(false);
        surface.SetPixelSize(3.0);
        surface.SelectPen(Pen{PenStyle::Solid, 1, true, RGB(0, 0, 0), {}});
        surface.MoveTo(5, -30);
        surface.LineTo(90, -30);
    }
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter preview(&image);
    preview.scale(2, 2);
    preview.drawPicture(0, 0, picture);
    preview.end();
    // A cosmetic width of 1 with pixel size 3 is recorded as 3 and doubled by the preview's scale
    // to 6 pixels. The line then runs from column 10 to 180, so column 100 crosses it.
    QVERIFY2(qAbs(DarkInColumn(image, 100) - 6) <= 1, qPrintable(QString::number(DarkInColumn(image, 100))));
}

void TestQPainterSurface::PenStylesLeaveGaps_data()
{
    // The style is passed as an int, a type QVariant knows already, and is cast back in the test.
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<uint>>("dashes");
    QTest::addColumn<bool>("gaps");
    QTest::newRow("solid") << int(PenStyle::Solid) << QList<uint>() << false;
    QTest::newRow("dash") << int(PenStyle::Dash) << QList<uint>() << true;
    QTest::newRow("dot") << int(PenStyle::Dot) << QList<uint>() << true;
    QTest::newRow("user dash") << int(PenStyle::UserDash) << QList<uint>{6, 4} << true;
    // A single length names no gap, and Qt's own dash patterns take an even number of entries.
    // Gaps are expected all the same.
    QTest::newRow("user dash, odd list") << int(PenStyle::UserDash) << QList<uint>{5} << true;
    // A pattern with no length in it could make the line vanish or never advance; it has to come
    // out as a solid line.
    QTest::newRow("user dash without ink draws solid")
        << int(PenStyle::UserDash) << QList<uint>{0, 0} << false;
}

void TestQPainterSurface::PenStylesLeaveGaps()
{
    QFETCH(int, style);
    QFETCH(QList<uint>, dashes);
    QFETCH(bool, gaps);
    Canvas canvas;
    Pen pen{static_cast<PenStyle>(style), 0, false, RGB(0, 0, 0), {}};
    pen.dashes.assign(dashes.begin(), dashes.end());
    canvas.surface->SelectPen(pen);
    canvas.surface->MoveTo(10, -50);
    canvas.surface->LineTo(190, -50);
    const QImage image = canvas.Done();
    // The first pixel must be ink for all rows, so a pattern starts with a dash and not with a
    // gap.
    QVERIFY(IsDark(image.pixel(10, 50)));
    // The scan stops before column 185, short of the line's end at 190, so that the end is not
    // taken for a gap. A solid line gives no changes there.
    QCOMPARE(Transitions(image, 50, 10, 185) > 4, gaps);
}

void TestQPainterSurface::EllipseAndRoundRectStayInsideTheirBox()
{
    Canvas canvas;
    canvas.surface->SelectBrush(Brush{false, RGB(0, 0, 0)});
    canvas.surface->Ellipse(10, -10, 90, -90);
    canvas.surface->RoundRect(110, -10, 190, -90, 40, 40);
    const QImage image = canvas.Done();
    QVERIFY(IsDark(image.pixel(50, 50)));
    // Inside the box but outside the circle: (13, 13) is 37 pixels from the centre both ways,
    // about 52 in all, against a radius of 40.
    QVERIFY(IsWhite(image.pixel(13, 13)));
    QVERIFY(IsDark(image.pixel(150, 50)));
    // The middle of the top edge must be filled right up to the box, while (112, 12) near the
    // corner must be cut away by the rounding. Column 100 lies in the gap between the two shapes.
    QVERIFY(IsDark(image.pixel(150, 11)));
    QVERIFY(IsWhite(image.pixel(112, 12)));
    QVERIFY(IsWhite(image.pixel(100, 50)));
}

void TestQPainterSurface::LinesAndPolylines()
{
    Canvas canvas;
    canvas.surface->MoveTo(10, -10);
    canvas.surface->LineTo(10, -40);
    canvas.surface->LineTo(40, -40); // continues from the last end
    canvas.surface->Polyline({{100, -10}, {150, -10}, {150, -60}});
    canvas.surface->Polyline({{100, -100}}); // one point draws nothing
    const QImage image = canvas.Done();
    QVERIFY(IsDark(image.pixel(10, 25)));
    QVERIFY(IsDark(image.pixel(25, 40)));
    // If the second LineTo started at the MoveTo point instead of the last end, its diagonal from
    // (10, 10) to (40, 40) would pass through here.
    QVERIFY(IsWhite(image.pixel(25, 25)));
    QVERIFY(IsDark(image.pixel(125, 10)));
    QVERIFY(IsDark(image.pixel(150, 35)));
    // The middle of the line that would close the polyline from (150, 60) back to (100, 10). It
    // has to stay open.
    QVERIFY(IsWhite(image.pixel(125, 35)));
    QVERIFY(IsWhite(image.pixel(100, 100)));
}

void TestQPainterSurface::FillsSolidAndTranslucent()
{
    Canvas canvas;
    canvas.surface->FillSolidRect(CRect{10, -10, 50, -50}, RGB(0, 128, 0));
    canvas.surface->FillTranslucent(CRect{30, -30, 90, -90}, ARGB(128, 255, 0, 0));
    const QImage image = canvas.Done();
    QCOMPARE(image.pixel(20, 20), qRgb(0, 128, 0));
    // Alpha 128 of 255 leaves about half of what lies below: green becomes 255 * 127 / 255 = 127,
    // while red is 255 in both colours and stays there.
    const QRgb over_white = image.pixel(70, 70);
    QCOMPARE(qRed(over_white), 255);
    QVERIFY(qAbs(qGreen(over_white) - 127) <= 2);
    // The two boxes overlap from 30 to 50. Here red comes to about 128 and green to 128 * 127 /
    // 255, about 64.
    const QRgb over_green = image.pixel(40, 40);
    QVERIFY(qRed(over_green) > 100 && qGreen(over_green) < 100);
}

void TestQPainterSurface::FocusRectIsDotted()
{
    Canvas canvas;
    canvas.surface->DrawFocusRect(CRect{10, -20, 150, -80});
    const QImage image = canvas.Done();
    // More than 30 changes within 136 pixels means runs of about four pixels on average at most,
    // so ordinary long dashes would fail.
    QVERIFY(Transitions(image, 20, 12, 148) > 30);
    QVERIFY(IsWhite(image.pixel(80, 50)));
    // The frame has to reach the right and bottom coordinates themselves. A QRect made from two
    // points includes both, as does the result of InkBounds.
    QCOMPARE(InkBounds(image), QRect(QPoint(10, 20), QPoint(150, 80)));
}

void TestQPainterSurface::SmoothFrameIsTranslucentAndLeavesTheInside()
{
    // One unit is one pixel here: a frame 4 units wide, half opaque blue.
    Canvas canvas;
    canvas.surface->FrameRectSmooth(CRect{20, -20, 120, -80}, ARGB(128, 0, 0, 255), 4, PenStyle::Solid);
    // Opaque black, because Transitions counts dark pixels and a half opaque blue edge is not
    // dark.
    canvas.surface->FrameRectSmooth(CRect{140, -20, 190, -80}, ARGB(255, 0, 0, 0), 2, PenStyle::Dash);
    const QImage image = canvas.Done();
    const QRgb edge = image.pixel(70, 20);
    QCOMPARE(qBlue(edge), 255);
    // Half opaque blue over white keeps blue at 255 and brings red to about 127. Full cover would
    // give 0 and no ink 255.
    QVERIFY2(qRed(edge) > 100 && qRed(edge) < 160, qPrintable(QString::number(qRed(edge))));
    QVERIFY(IsWhite(image.pixel(70, 50)));
    QVERIFY(IsWhite(image.pixel(70, 15)));
    // Dashed: ink and gaps along the top edge.
    QVERIFY(Transitions(image, 20, 142, 188) >= 4);
}

void TestQPainterSurface::SelectingReturnsThePrevious()
{
    Canvas canvas;
    QPainterSurface &s = *canvas.surface;
    const Pen red{PenStyle::Dash, 3, false, RGB(255, 0, 0), {}};
    // The first call of a pair shows the value a new surface starts with, the second that the new
    // value was really stored. Callers can use the returned value to put the old state back.
    QCOMPARE(s.SelectPen(red), Pen{});
    QCOMPARE(s.SelectPen(Pen{}), red);
    const Brush hollow{true, RGB(1, 2, 3)};
    QCOMPARE(s.SelectBrush(hollow), Brush{});
    // The colour of a hollow brush comes back too, although it is not drawn with.
    QCOMPARE(s.SelectBrush(Brush{}), hollow);
    const LOGFONT arial = Arial(-33);
    QCOMPARE(s.SelectFont(arial), LOGFONT{});
    QCOMPARE(s.SelectFont(LOGFONT{}), arial);
    QCOMPARE(s.SetTextColor(RGB(9, 9, 9)), RGB(0, 0, 0));
    QCOMPARE(s.SetTextColor(RGB(0, 0, 0)), RGB(9, 9, 9));
    QCOMPARE(s.SetBkMode(TRANSPARENT), OPAQUE);
    QCOMPARE(s.SetBkMode(OPAQUE), TRANSPARENT);
}

void TestQPainterSurface::TextSitsBelowRightOfItsPoint()
{
    Canvas canvas;
    canvas.surface->SelectFont(Arial(-40));
    canvas.surface->SetBkMode(TRANSPARENT);
    canvas.surface->SetTextColor(RGB(0, 0, 0));
    // Measured with the same font selected as for the drawing, and before Done(), which destroys
    // the surface.
    const CSize extent = canvas.surface->GetTextExtent("Сущность");
    canvas.surface->TextOut(20, -30, "Сущность");
    const QImage image = canvas.Done();
    const QRect ink = InkBounds(image);
    QVERIFY(!ink.isEmpty());
    // The point is the top left of the text cell. One column to the left is allowed for a letter
    // that overhangs its origin or for its smoothed edge.
    QVERIFY2(ink.left() >= 19 && ink.top() >= 30,
             qPrintable(QStringLiteral("ink at %1, %2").arg(ink.left()).arg(ink.top())));
    // At zoom 1 a logical unit is a pixel, so the extent can be added to the position directly.
    QVERIFY(ink.right() <= 20 + extent.cx + 1);
    QVERIFY(ink.bottom() <= 30 + extent.cy);
    // Cyrillic capitals reach most of the character height.
    QVERIFY(ink.height() >= 25);
}

void TestQPainterSurface::OpaqueBackgroundFillsTheCell()
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas;
        // On a black ground the white cell of the opaque mode stands out; in the transparent mode
        // the sampled pixel stays black.
        canvas.surface->FillSolidRect(CRect{0, 0, 200, -200}, RGB(0, 0, 0));
        canvas.surface->SelectFont(Arial(-40));
        canvas.surface->SetBkMode(mode);
        canvas.surface->SetTextColor(RGB(255, 0, 0));
        canvas.surface->TextOut(20, -30, "Имя");
        const QImage image = canvas.Done();
        // Just under the cell's top, above the capitals, only the background shows.
        QCOMPARE(IsWhite(image.pixel(22, 31)), mode == OPAQUE);
    }
}

void TestQPainterSurface::TextClipCutsTextOnly()
{
    Canvas canvas;
    QPainterSurface &s = *canvas.surface;
    s.SelectFont(Arial(-40));
    s.SetBkMode(TRANSPARENT);
    const CRect clip{0, -20, 60, -100};
    s.SetTextClip(&clip);
    s.TextOut(20, -30, "WWWWWWWW");
    // Starts right of the clip's edge at 60 while the clip is still set. A shape must be drawn as
    // if there were none, which the check at (150, 150) confirms.
    s.MoveTo(100, -150);
    s.LineTo(190, -150);
    // A null pointer takes the clip away again.
    s.SetTextClip(nullptr);
    s.TextOut(20, -120, "WWWWWWWW");
    const QImage image = canvas.Done();
    int right_of_clip = 0;
    // Columns from 61 on are past the clip, and rows 30 to 79 hold the first text only: the second
    // text starts at 120 and the line is at 150.
    for (int x = 61; x < 200; ++x)
        for (int y = 30; y < 80; ++y)
            right_of_clip += IsDark(image.pixel(x, y));
    QCOMPARE(right_of_clip, 0);
    QVERIFY(IsDark(image.pixel(150, 150)));
    QVERIFY(InkBounds(image).right() > 150);
}

void TestQPainterSurface::TextWellInsideItsClipIsWhole()
{
    // Smoothing is on, so that the comparison covers the pale edge pixels as well. A null clip
    // gives the picture without clipping.
    const auto draw = [](const CRect *clip) {
        Canvas canvas;
        canvas.surface->SetAntialiasing(true);
        canvas.surface->SelectFont(Arial(-40));
        canvas.surface->SetTextClip(clip);
        canvas.surface->TextOut(20, -30, "Сущность");
        return canvas.Done();
    };
    const CRect around{0, -10, 200, -90};
    QCOMPARE(draw(&around), draw(nullptr));
}

void TestQPainterSurface::TextAndShapesKeepTheirOwnPensAndPlaces()
{
    // Text and outlines take turns on the painter: each keeps its colour
    // and its place, however they alternate.
    Canvas canvas;
    QPainterSurface &s = *canvas.surface;
    s.SelectFont(Arial(-30));
    s.SetBkMode(TRANSPARENT);
    s.SelectPen(Pen{PenStyle::Solid, 3, false, RGB(255, 0, 0), {}});
    s.SetTextColor(RGB(0, 0, 255));
    s.MoveTo(10, -10);
    s.LineTo(190, -10);
    s.TextOut(10, -20, "WWW");
    s.MoveTo(10, -60);
    s.LineTo(190, -60);
    s.SetTextColor(RGB(0, 128, 0));
    s.TextOut(10, -70, "WWW");
    s.SelectPen(Pen{PenStyle::Solid, 3, false, RGB(0, 0, 0), {}});
    s.Rectangle(10, -110, 190, -190);
    const QImage image = canvas.Done();
    QCOMPARE(image.pixel(100, 10), qRgb(255, 0, 0));
    // Drawn after the blue text without selecting the pen again, so a text colour left on the
    // painter would show here.
    QCOMPARE(image.pixel(100, 60), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(100, 110), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(100, 150), qRgb(255, 255, 255));
    // Smoothed text is its colour blended with the white paper.
    const auto all_ink = [&](QRect area, auto is_shade) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (IsWhite(c))
                    continue;
                if (!is_shade(c))
                    return false;
                ++ink;
            }
        return ink > 20;
    };
    // Blue over white lowers red and green equally and leaves blue at 255. The area covers rows 20
    // to 49, clear of the red lines at 10 and 60.
    QVERIFY(all_ink(QRect(10, 20, 100, 30), [](QRgb c) { return qBlue(c) == 255 && qRed(c) == qGreen(c); }));
    QVERIFY(
        all_ink(QRect(10, 70, 100, 30), [](QRgb c) { return qRed(c) == qBlue(c) && qGreen(c) > qRed(c); }));
}

void TestQPainterSurface::LinesStayInTheirPlaceInTheOrderOfDrawing()
{
    // Lines drawn one after the other, then a filled box over the second
    // one and a red line across the box: what comes later covers what came
    // before.
    Canvas canvas;
    QPainterSurface &s = *canvas.surface;
    s.SelectPen(Pen{PenStyle::Solid, 5, false, RGB(0, 0, 255), {}});
    s.MoveTo(10, -20);
    s.LineTo(190, -20);
    s.MoveTo(10, -100);
    s.LineTo(190, -100);
    s.SelectBrush(Brush{false, RGB(0, 255, 0)});
    s.Rectangle(50, -80, 150, -120);
    s.SelectPen(Pen{PenStyle::Solid, 5, false, RGB(255, 0, 0), {}});
    s.MoveTo(100, -60);
    s.LineTo(100, -140);
    const QImage image = canvas.Done();
    // (30, 20) and (30, 100) lie on the blue lines outside the box, (70, 100) where the box hides
    // the second line, (100, 100) where red crosses the box, and (100, 130) on the red line below
    // it.
    const struct
    {
        QPoint at;
        QRgb colour;
    } seen[] = {{{30, 20}, qRgb(0, 0, 255)},
                {{30, 100}, qRgb(0, 0, 255)},
                {{70, 100}, qRgb(0, 255, 0)},
                {{100, 100}, qRgb(255, 0, 0)},
                {{100, 130}, qRgb(255, 0, 0)}};
    for (const auto &[at, colour] : seen)
        QVERIFY2(image.pixel(at) == colour, qPrintable(QStringLiteral("at %1, %2").arg(at.x()).arg(at.y())));
}

void TestQPainterSurface::CrispHairlinesFillOneRowOfPixels_data()
{
    QTest::addColumn<bool>("crisp");
    QTest::addColumn<Pen>("pen");
    QTest::addColumn<bool>("diagonal");
    QTest::addColumn<bool>("one_row");
    const Pen hairline{PenStyle::Solid, 0, false, RGB(0, 0, 0), {}};
    const Pen thick{PenStyle::Solid, 4, false, RGB(0, 0, 0), {}};
    const Pen dashed{PenStyle::UserDash, 1, true, RGB(0, 0, 0), {3, 2}};
    // Only a thin, straight line with screen drawing on is expected to fill a single row. The
    // other rows each drop one of these conditions.
    QTest::newRow("smooth hairline") << false << hairline << false << false;
    QTest::newRow("crisp hairline") << true << hairline << false << true;
    QTest::newRow("crisp dashed hairline") << true << dashed << false << true;
    QTest::newRow("crisp, but thick") << true << thick << false << false;
    QTest::newRow("crisp, but diagonal") << true << hairline << true << false;
}

void TestQPainterSurface::CrispHairlinesFillOneRowOfPixels()
{
    QFETCH(bool, crisp);
    QFETCH(Pen, pen);
    QFETCH(bool, diagonal);
    QFETCH(bool, one_row);
    // At zoom 1.3 the line at y = 51 falls at 66.3 pixels, between rows.
    Canvas canvas(200, 1.3);
    QPainterSurface &s = *canvas.surface;
    s.SetAntialiasing(true);
    s.SetScreenDrawing(crisp);
    s.SelectPen(pen);
    s.MoveTo(10, -51);
    // One unit of fall over 130 is enough: the line is no longer level and is smoothed over more
    // than one row.
    s.LineTo(140, diagonal ? -52 : -51);
    s.Rectangle(20, -100, 120, -140);
    const QImage image = canvas.Done();
    int touched = 0;
    // Column 60 crosses the line only, as the rectangle starts at row 130. The dashed pen needs
    // ink, not a gap, in this column to give a count of one.
    for (int y = 50; y < 80; ++y)
        touched += !IsWhite(image.pixel(60, y));
    QCOMPARE(touched == 1, one_row);
    // The rectangle's left edge, at 26 pixels, follows the same rule.
    int edge = 0;
    for (int x = 20; x < 33; ++x)
        edge += !IsWhite(image.pixel(x, 160));
    // The rectangle's edges stay straight when the line is diagonal, so that row's expectation
    // does not apply to them. A smoothed hairline centred on 26 spreads over columns 25 and 26.
    if (!diagonal)
        QCOMPARE(edge == 1, one_row);
}

void TestQPainterSurface::PainterIsLeftWithItsTransformAndThePen()
{
    // The image is not filled, since only the painter's state is read.
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QTransform mapping = QPainterSurface::ScreenMapping(2.0, {0, 0}, 254.0);
    painter.setTransform(mapping);
    {
        QPainterSurface surface(&painter);
        surface.SelectPen(Pen{PenStyle::Solid, 0, false, RGB(255, 0, 0), {}});
        surface.SelectFont(Arial(-20));
        surface.TextOut(5, -5, "Текст");
    }
    // Read after the surface is gone: whatever drawing the text did to the transform must be
    // undone by then.
    QCOMPARE(painter.transform(), mapping);
    // The pen left behind is the one selected on the surface, not one in the text's colour.
    QCOMPARE(painter.pen().color(), QColor(255, 0, 0));
}

void TestQPainterSurface::TextExtentIsInLogicalUnitsAtEveryZoom()
{
    // Nothing is drawn here, so a small image is enough.
    Canvas at_one(50, 1.0);
    Canvas at_four(50, 4.0);
    at_one.surface->SelectFont(Arial(-33));
    at_four.surface->SelectFont(Arial(-33));
    const CSize a = at_one.surface->GetTextExtent("ENTITY Сущность_1");
    const CSize b = at_four.surface->GetTextExtent("ENTITY Сущность_1");
    // Equality without a tolerance: a text measured in screen pixels and scaled back would round
    // differently at the two zooms.
    QCOMPARE(a, b);
    QVERIFY(a.cx > 0 && a.cy > 0);
    QCOMPARE(at_one.surface->GetTextExtent("").cx, 0);
}

void TestQPainterSurface::FontHeightsFollowLogFont()
{
    Canvas canvas;
    QPainterSurface &s = *canvas.surface;
    s.SelectFont(Arial(-33));
    const CSize small = s.GetTextExtent("Abc");
    s.SelectFont(Arial(-66));
    const CSize large = s.GetTextExtent("Abc");
    // Twice the height gives twice the extent, with two units left for rounding.
    QVERIFY(qAbs(large.cx - 2 * small.cx) <= 2);
    QVERIFY(qAbs(large.cy - 2 * small.cy) <= 2);
    // A positive height is the whole cell.
    s.SelectFont(Arial(50));
    QVERIFY(qAbs(s.GetTextExtent("Abc").cy - 50) <= 1);
    s.SelectFont(Arial(-33, FW_BOLD));
    QVERIFY(s.GetTextExtent("Abc").cx > small.cx);
    QCOMPARE(QPainterSurface::FontFromLogFont(Arial(-33, FW_BOLD)).weight(), QFont::Bold);
    LOGFONT italic = Arial(-33);
    italic.lfItalic = 1;
    QVERIFY(QPainterSurface::FontFromLogFont(italic).italic());
    // A font with no height or face set must still give text a height.
    s.SelectFont(LOGFONT{});
    QVERIFY(s.GetTextExtent("Abc").cy > 0);
}

void TestQPainterSurface::PrintingFlag()
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The printing flag is false when it is not passed. Both surfaces are temporaries that end
    // with their statement, so the painter serves one at a time.
    QVERIFY(!QPainterSurface(&painter).IsPrinting());
    QVERIFY(QPainterSurface(&painter, true).IsPrinting());
}

// Creates the application object that Qt's fonts need. The include after it brings in the
// meta-object code of a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestQPainterSurface)
#include "tst_QPainterSurface.moc"
