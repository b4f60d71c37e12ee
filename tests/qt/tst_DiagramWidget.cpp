#include "qt/DiagramWidget.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <QScrollBar>
#include <QTest>

#include <algorithm>

// At the nominal 96 dpi one document unit (0.1 mm) is 96 / 254 pixels at zoom 1.
class TestDiagramWidget : public QObject
{
    Q_OBJECT
private slots:
    void ScrollRangeIsTheZoomedSheet();
    void ScrollRangeFollowsANewPageGridAtTheNextRepaint();
    void PixelsMapToDocumentPoints();
    void PageGridRunsAlongTheRightAndBottomOfEachPage();
    void BoxesAreDrawn();
    void ViewHooksReachTheWidget();
};

namespace {

bool IsInk(QRgb c)
{
    return qGray(c) < 200;
}

} // namespace

void TestDiagramWidget::ScrollRangeIsTheZoomedSheet()
{
    CVorlinView view;
    CDiagramWidget widget(&view);
    widget.resize(400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QSize client = widget.viewport()->size();
    // 2 x 297 mm across and 2 x 210 mm down.
    QCOMPARE(widget.horizontalScrollBar()->maximum(), int(5940 * 96 / 254.0) - client.width());
    QCOMPARE(widget.verticalScrollBar()->maximum(), int(4200 * 96 / 254.0) - client.height());
    view.zoom = 0.25;
    widget.UpdateScrollRange();
    QCOMPARE(widget.horizontalScrollBar()->maximum(), int(1485 * 96 / 254.0) - client.width());
    QCOMPARE(widget.verticalScrollBar()->maximum(), std::max(0, int(1050 * 96 / 254.0) - client.height()));
}

void TestDiagramWidget::ScrollRangeFollowsANewPageGridAtTheNextRepaint()
{
    CVorlinView view;
    CDiagramWidget widget(&view);
    widget.resize(400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QSize client = widget.viewport()->size();
    view.page_rows = 3;
    view.page_cols = 1;
    view.Redraw();
    QCOMPARE(widget.horizontalScrollBar()->maximum(), int(2970 * 96 / 254.0) - client.width());
    QCOMPARE(widget.verticalScrollBar()->maximum(), int(6300 * 96 / 254.0) - client.height());
    view.page_high = 297;
    view.Invalidate();
    QCOMPARE(widget.verticalScrollBar()->maximum(), int(8910 * 96 / 254.0) - client.height());
}

void TestDiagramWidget::PixelsMapToDocumentPoints()
{
    CVorlinView view;
    view.zoom = 2.0;
    CDiagramWidget widget(&view);
    widget.resize(400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QPointF doc = widget.ToDocument(QPointF(96, 48));
    QVERIFY(qAbs(doc.x() - 127) < 1e-6 && qAbs(doc.y() - 63.5) < 1e-6);
    widget.horizontalScrollBar()->setValue(96);
    QCOMPARE(widget.ScrollPosition(), QPointF(254, 0));
    doc = widget.ToDocument(QPointF(0, 0));
    QVERIFY(qAbs(doc.x() - 127) < 1e-6 && qAbs(doc.y()) < 1e-6);
}

void TestDiagramWidget::PageGridRunsAlongTheRightAndBottomOfEachPage()
{
    CVorlinView view;
    view.zoom = 0.25;
    CDiagramWidget widget(&view);
    widget.resize(700, 500);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage image = widget.viewport()->grab().toImage();
    const double unit = 0.25 * 96 / 254.0;
    const int page_right = int(2970 * unit);
    const int page_bottom = int(2100 * unit);
    auto ink_along_column = [&](int x, int from, int to) {
        int ink = 0;
        for (int y = from; y < to; ++y)
            ink += IsInk(image.pixel(x, y)) || IsInk(image.pixel(x + 1, y));
        return ink;
    };
    auto ink_along_row = [&](int y, int from, int to) {
        int ink = 0;
        for (int x = from; x < to; ++x)
            ink += IsInk(image.pixel(x, y)) || IsInk(image.pixel(x, y + 1));
        return ink;
    };
    // Dotted: ink on a good part of the line, but not all of it.
    const int column = ink_along_column(page_right, 5, page_bottom - 5);
    QVERIFY2(column > 20 && column < page_bottom - 10, qPrintable(QString::number(column)));
    QVERIFY(ink_along_row(page_bottom, 5, page_right - 5) > 20);
    QVERIFY(ink_along_column(2 * page_right, 5, page_bottom - 5) > 20);
    // The sheet's own left and top edges are not drawn.
    QCOMPARE(ink_along_column(0, 5, page_bottom - 5), 0);
    QCOMPARE(ink_along_row(0, 5, page_right - 5), 0);
    QCOMPARE(ink_along_column(page_right / 2, 5, page_bottom - 5), 0);
}

void TestDiagramWidget::BoxesAreDrawn()
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    auto *box = new CBaseRect(&view);
    box->point = {254, 254};
    box->size = {508, 254};
    doc.boxes.Add(box);
    CDiagramWidget widget(&view);
    widget.resize(400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage image = widget.viewport()->grab().toImage();
    // The box spans pixels 96 .. 288 across and 96 .. 192 down.
    QVERIFY(IsInk(image.pixel(96, 150)) || IsInk(image.pixel(95, 150)));
    QVERIFY(IsInk(image.pixel(200, 96)) || IsInk(image.pixel(200, 95)));
    QVERIFY(!IsInk(image.pixel(60, 150)));
}

void TestDiagramWidget::ViewHooksReachTheWidget()
{
    CVorlinView view;
    {
        CDiagramWidget widget(&view);
        QVERIFY(view.measure_surface != nullptr);
        QVERIFY(view.on_redraw && view.on_invalidate);
        LOGFONT arial;
        arial.lfHeight = -35;
        arial.lfFaceName = "Arial";
        view.measure_surface->SelectFont(arial);
        QVERIFY(view.measure_surface->GetTextExtent("Entity1").cx > 0);
    }
    QVERIFY(view.measure_surface == nullptr);
    QVERIFY(!view.on_redraw && !view.on_invalidate);
}

QTEST_MAIN(TestDiagramWidget)
#include "tst_DiagramWidget.moc"
