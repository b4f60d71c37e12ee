/*
 * Drives a real widget over a view and checks both directions of the link between them: scroll
 * bars, mouse, wheel and keys change the view, and changes in the view show up in the bars, the
 * cursor and the pixels. Most tests build a document, a view and a widget, wait until the window
 * is exposed, act, and then compare the view's state or a grabbed picture of the viewport.
 * Expected pixel values are worked out from 96 pixels to the inch, that is 96 / 254 pixel per
 * document unit at zoom 1.
 */
#include "qt/DiagramWidget.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "symbols/EntityProperFields.h"
#include "view/VorlinView.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

// The widget on the offscreen platform. Its scroll bars count metric units
// (0.1 mm of screen); a document unit is zoom * pixels_per_mm / 10 pixels.
class TestDiagramWidget : public QObject
{
    Q_OBJECT
private slots:
    void ScrollBarsCountTheScrollRange();
    void ScrollRangeFollowsANewPageGridAtTheNextRepaint();
    void VerticalBarStartsAtTheTopAndMovesTheDrawingUp();
    void ArrowButtonsScrollALineAndTheTroughAPage();
    void WheelScrollsAndZooms_data();
    void WheelScrollsAndZooms();
    void WheelIsLeftAloneWhileTheFragmentIsArmed();
    void DraggedFragmentZooms();
    void PixelsBecomeDocumentPoints();
    void PageGridRunsAlongTheRightAndBottomOfEachPage();
    void RepaintShowsTheLabelAsItIsNow();
    void ShowsTheViewsCursor();
    void RunsTheViewsTimers();
    void ViewHooksReachTheWidget();
    void ClicksKeysAndModifiersReachTheView();
};

namespace {

bool IsInk(QRgb c)
{
    // The limit lies well above black, so that the greyed pixels of a smoothed line still count,
    // while white paper and pale tints do not.
    return qGray(c) < 200;
}

// A view with one box of 50 x 25 mm at (25 mm, 25 mm), shown in a widget.
struct Shown
{
    Shown()
    {
        // The view got the document in its own initializer, but the way back has to be set by hand
        // before anything is drawn or clicked.
        doc.view = &view;
        box = new CBaseRect(&view);
        // At zoom 1 the left edge falls on 250 * 96 / 254 = 94.5 pixels and the right edge, at 750
        // units, on 283.5, so the whole box fits in the 400 x 300 widget without scrolling.
        box->point = {250, 250};
        box->size = {500, 250};
        doc.boxes.Add(box);
        widget.resize(400, 300);
        widget.show();
    }

    double PixelsPerUnit() const { return view.zoom * view.PixelsPerMm() / 10; }
    // Grabbing renders the viewport anew, so the picture shows the present state without waiting
    // for a paint event, and the scroll bars are not in it.
    QImage Picture() { return widget.viewport()->grab().toImage(); }
    // The first row from the top with ink in column x.
    int FirstInkRow(int x)
    {
        const QImage image = Picture();
        for (int y = 0; y < image.height(); ++y)
            if (IsInk(image.pixel(x, y)))
                return y;
        return -1;
    }

    // The order of these members matters: each initializer takes the address of the one before it.
    // Destruction runs backwards, so the widget goes first and can still unhook itself from a
    // living view.
    CVorlinDoc doc;
    CVorlinView view{&doc};
    CBaseRect *box = nullptr;
    CDiagramWidget widget{&view};
};

// Turns the wheel at a fixed spot of the viewport; 120 in angle is one notch. The pixel delta
// stays empty, so only the angle can have an effect. The event is sent, not posted, so it has been
// handled when the function returns.
void Wheel(CDiagramWidget &widget, QPoint angle, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(100, 100);
    QWheelEvent event(at, widget.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.viewport(), &event);
}

} // namespace

void TestDiagramWidget::ScrollBarsCountTheScrollRange()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    const CSize client = shown.view.ClientMetric();
    QCOMPARE(shown.view.ClientSize(),
             CSize({shown.widget.viewport()->width(), shown.widget.viewport()->height()}));
    // 2 x 297 mm across and 2 x 210 mm down.
    QCOMPARE(shown.widget.horizontalScrollBar()->maximum(), 5940 - client.cx);
    QCOMPARE(shown.widget.verticalScrollBar()->maximum(), 4200 - client.cy);
    QCOMPARE(shown.widget.verticalScrollBar()->pageStep(), client.cy);
    // Half the zoom halves the sheet to 2970 x 2100 metric units. The client area is measured on
    // the screen and does not shrink with it, hence the lower bound of 0 for a sheet that fits
    // entirely.
    shown.view.SetZoom(0.5, true);
    QCOMPARE(shown.widget.horizontalScrollBar()->maximum(), std::max(0, 2970 - shown.view.ClientMetric().cx));
    QCOMPARE(shown.widget.verticalScrollBar()->maximum(), std::max(0, 2100 - shown.view.ClientMetric().cy));
}

void TestDiagramWidget::ScrollRangeFollowsANewPageGridAtTheNextRepaint()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    const CSize client = shown.view.ClientMetric();
    shown.view.page_rows = 3;
    shown.view.page_cols = 1;
    // The page fields are plain data and tell nobody of a change; the redraw is what brings the
    // bars up to date. Three rows of 210 mm give 6300, one column of 297 mm gives 2970. No event
    // loop runs before the checks, so the range must be right as soon as the call returns.
    shown.view.Redraw();
    QCOMPARE(shown.widget.horizontalScrollBar()->maximum(), 2970 - client.cx);
    QCOMPARE(shown.widget.verticalScrollBar()->maximum(), 6300 - client.cy);
    shown.view.page_high = 297;
    // The same through the other hook: three pages of 297 mm are 8910 metric units high.
    shown.view.Invalidate();
    QCOMPARE(shown.widget.verticalScrollBar()->maximum(), 8910 - client.cy);
}

void TestDiagramWidget::VerticalBarStartsAtTheTopAndMovesTheDrawingUp()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    QScrollBar *bar = shown.widget.verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    // 500 units is the middle of the box, which spans 250 to 750, so the first ink from the top is
    // its upper edge and not a side.
    const int column = int(500 * shown.PixelsPerUnit());
    const int top = shown.FirstInkRow(column);
    QVERIFY(qAbs(top - int(250 * shown.PixelsPerUnit())) <= 1);

    bar->setValue(100); // 10 mm of screen down the sheet
    QCOMPARE(shown.view.ScrollPosition(), CPoint({0, 100}));
    const int moved = shown.FirstInkRow(column);
    // 100 metric units are 37.8 pixels. Each edge is rounded to a whole pixel on its own, so the
    // distance may be off by one.
    QVERIFY2(qAbs(top - moved - int(100 * shown.view.PixelsPerMm() / 10)) <= 1,
             qPrintable(QStringLiteral("%1 -> %2").arg(top).arg(moved)));

    // The view scrolls and the bar follows.
    shown.view.ScrollToPosition({30, 0});
    QCOMPARE(bar->value(), 0);
    QCOMPARE(shown.widget.horizontalScrollBar()->value(), 30);
}

void TestDiagramWidget::ArrowButtonsScrollALineAndTheTroughAPage()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    shown.widget.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(shown.view.ScrollPosition(), CPoint({0, CZoomView::LINE_STEP}));
    // A page is the client width, and the step across must leave the line already scrolled down
    // untouched.
    shown.widget.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(shown.view.ScrollPosition(), CPoint({shown.view.ClientMetric().cx, CZoomView::LINE_STEP}));
    shown.widget.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(shown.view.ScrollPosition().y, 0);
}

void TestDiagramWidget::WheelScrollsAndZooms_data()
{
    QTest::addColumn<QPoint>("angle");
    // Modifiers travel as a plain int and are turned back into Qt's flags when the event is built.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<CPoint>("scroll");
    QTest::addColumn<double>("zoom");
    // Starting from (300, 300) at zoom 1.
    QTest::newRow("towards the person scrolls down three lines")
        << QPoint(0, -120) << int(Qt::NoModifier) << CPoint{300, 450} << 1.0;
    QTest::newRow("away scrolls up") << QPoint(0, 120) << int(Qt::NoModifier) << CPoint{300, 150} << 1.0;
    QTest::newRow("Shift: away moves the view right by the delta")
        << QPoint(0, 120) << int(Qt::ShiftModifier) << CPoint{420, 300} << 1.0;
    QTest::newRow("Shift: a sideways wheel the same")
        << QPoint(120, 0) << int(Qt::ShiftModifier) << CPoint{420, 300} << 1.0;
    // One notch multiplies the zoom by 1.05 and the opposite one divides by it, so the two cancel
    // out. A scroll of -1 means that the position is not compared in this row.
    QTest::newRow("Ctrl: away zooms in")
        << QPoint(0, 120) << int(Qt::ControlModifier) << CPoint{-1, -1} << 1.05;
    QTest::newRow("Ctrl: towards zooms out")
        << QPoint(0, -120) << int(Qt::ControlModifier) << CPoint{-1, -1} << 1 / 1.05;
}

void TestDiagramWidget::WheelScrollsAndZooms()
{
    QFETCH(QPoint, angle);
    QFETCH(int, modifiers);
    QFETCH(CPoint, scroll);
    QFETCH(double, zoom);
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    // Starting away from the corner leaves room both ways: scrolling up by 150 ends at 150 and is
    // not cut off at 0.
    shown.view.ScrollToPosition({300, 300});
    Wheel(shown.widget, angle, Qt::KeyboardModifiers(modifiers));
    QVERIFY(qAbs(shown.view.zoom - zoom) < 1e-9);
    if (scroll.x >= 0)
        QCOMPARE(shown.view.ScrollPosition(), scroll);
    // Checked in every row, zooming included: whatever the view's position became, the bars must
    // show the same.
    QCOMPARE(shown.widget.verticalScrollBar()->value(), shown.view.ScrollPosition().y);
    QCOMPARE(shown.widget.horizontalScrollBar()->value(), shown.view.ScrollPosition().x);
}

void TestDiagramWidget::WheelIsLeftAloneWhileTheFragmentIsArmed()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    shown.view.ToggleZoomFragment();
    // Without the armed fragment this notch would scroll down by 150.
    Wheel(shown.widget, QPoint(0, -120), Qt::NoModifier);
    QCOMPARE(shown.view.ScrollPosition(), CPoint({0, 0}));
    QCOMPARE(shown.view.zoom_mode, 1);
}

void TestDiagramWidget::DraggedFragmentZooms()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    shown.view.ToggleZoomFragment();
    QWidget *viewport = shown.widget.viewport();
    // The band is 100 x 50 pixels in a widget of 400 x 300, a ratio of 4 across and 6 down. The
    // viewport may be somewhat smaller than the widget, so only a zoom above 3 is asked for.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    QTest::mouseMove(viewport, QPoint(150, 90));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(150, 90));
    QCOMPARE(shown.view.zoom_mode, 0);
    QVERIFY2(shown.view.zoom > 3, qPrintable(QString::number(shown.view.zoom)));
    // The band's top-left corner is now the window's.
    const CPoint corner = shown.view.WindowToDocument({0, 0});
    // The press in document units at the old zoom of 1: 50 pixels are 132 units and 40 pixels are
    // 106. The two units of slack below allow for rounding in the scroll position and in the
    // conversion.
    const CPoint pressed{int(std::lround(50 / (96 / 254.0))), int(std::lround(40 / (96 / 254.0)))};
    QVERIFY(qAbs(corner.x - pressed.x) <= 2 && qAbs(corner.y - pressed.y) <= 2);
    QVERIFY(shown.doc.modified); // a press marks the document modified
}

void TestDiagramWidget::PixelsBecomeDocumentPoints()
{
    Shown shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.widget));
    shown.view.SetZoom(2.0, true);
    MouseInput input = shown.widget.ToInput(QPoint(96, 192), Qt::LeftButton, Qt::ShiftModifier);
    // 96 pixels are an inch of screen: 254 metric units, 127 document units at zoom 2.
    QCOMPARE(input.point, CPoint({127, 254}));
    QCOMPARE(input.window_point, CPoint({96, 192}));
    QVERIFY(input.left_button && input.shift && !input.ctrl);
    // 254 metric units of scroll at zoom 2 put document unit 127 at the left edge, so pixel 0 must
    // yield 127 and not 0.
    shown.widget.horizontalScrollBar()->setValue(254);
    input = shown.widget.ToInput(QPoint(0, 0), Qt::NoButton, Qt::ControlModifier);
    QCOMPARE(input.point, CPoint({127, 0}));
    QVERIFY(!input.left_button && input.ctrl);
}

void TestDiagramWidget::PageGridRunsAlongTheRightAndBottomOfEachPage()
{
    CVorlinView view;
    // At this zoom a page is 280 x 198 pixels, so all four pages fit in the widget and nothing
    // needs scrolling. The view has no document, so the only ink comes from the grid and the page
    // numbers.
    view.SetZoom(0.25, false);
    CDiagramWidget widget(&view);
    widget.resize(700, 500);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage image = widget.viewport()->grab().toImage();
    const double unit = 0.25 * 96 / 254.0;
    const int page_right = int(2970 * unit);
    const int page_bottom = int(2100 * unit);
    // Looks at two neighbouring columns, since a line at 280.6 may be painted on either 280 or
    // 281. A row counts once even when both have ink, so the result never exceeds the number of
    // rows.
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
    const int column = ink_along_column(page_right, 5, page_bottom - 25);
    // The range from 5 to page_bottom - 25 has page_bottom - 30 rows, so a solid line would reach
    // the upper limit and fail. Stopping 25 pixels short keeps the page number out of the count.
    QVERIFY2(column > 20 && column < page_bottom - 30, qPrintable(QString::number(column)));
    QVERIFY(ink_along_row(page_bottom, 5, page_right - 25) > 20);
    // Twice the rounded 280 is 560, while the line truly lies at 561.3; the second column looked
    // at makes up for this.
    QVERIFY(ink_along_column(2 * page_right, 5, page_bottom - 25) > 20);
    // The sheet's own left and top edges are not drawn.
    QCOMPARE(ink_along_column(0, 5, page_bottom - 5), 0);
    QCOMPARE(ink_along_row(0, 5, page_right - 5), 0);
    QCOMPARE(ink_along_column(page_right / 2, 5, page_bottom - 5), 0);
    // Page 1's number sits near its bottom-right corner.
    int number_ink = 0;
    for (int y = page_bottom - 10; y < page_bottom - 1; ++y)
        for (int x = page_right - 10; x < page_right - 1; ++x)
            number_ink += IsInk(image.pixel(x, y));
    QVERIFY(number_ink > 0);
}

void TestDiagramWidget::RepaintShowsTheLabelAsItIsNow()
{
    // Text laid out for one repaint must not linger into the next.
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    // No widget is involved here, so the view is told its size directly; it matches the picture
    // drawn below.
    view.SetClientSize({400, 300});
    auto *entity = new CEntity(&view, false);
    entity->point = {100, 100};
    entity->size = {600, 200};
    doc.boxes.Add(entity);
    // Inside the frame, which is about (38, 38) to (265, 113) in pixels.
    const QRect label_area(45, 45, 210, 60);
    // Draws the view into a fresh picture and returns the label's pixels together with the
    // rectangle that bounds their ink. The first serves exact comparison, the second tells how
    // large the text is. Without ink the rectangle stays empty.
    const auto label = [&] {
        QImage picture(400, 300, QImage::Format_RGB32);
        CDiagramWidget::DrawView(view, picture);
        QRect ink;
        for (int y = label_area.top(); y <= label_area.bottom(); ++y)
            for (int x = label_area.left(); x <= label_area.right(); ++x)
                if (IsInk(picture.pixel(x, y)))
                    ink |= QRect(x, y, 1, 1);
        return std::pair(picture.copy(label_area), ink);
    };
    entity->name = "Один";
    const auto [first, first_ink] = label();
    QVERIFY(!first_ink.isEmpty());
    // Drawing the same name again gives the very same pixels, so a later difference can only come
    // from what was changed in between.
    QCOMPARE(label().first, first);

    entity->name = "Два";
    const auto [renamed, renamed_ink] = label();
    QVERIFY(renamed != first);
    // Three letters must take less room than four; a leftover of the old text would keep the ink
    // as wide as before.
    QVERIFY(renamed_ink.width() < first_ink.width());

    entity->name = "Один";
    QCOMPARE(label().first, first);
    LOGFONT larger = doc.default_font[CLASS_ENTITY];
    // Doubling works for either sign of lfHeight, which LOGFONT uses to tell character height from
    // cell height.
    larger.lfHeight = 2 * larger.lfHeight;
    doc.default_font[CLASS_ENTITY] = larger;
    const QRect larger_ink = label().second;
    QVERIFY2(larger_ink.height() > first_ink.height() && larger_ink.width() > first_ink.width(),
             qPrintable(QStringLiteral("%1 x %2").arg(larger_ink.width()).arg(larger_ink.height())));
}

void TestDiagramWidget::ShowsTheViewsCursor()
{
    CVorlinView view;
    CDiagramWidget widget(&view);
    view.cursor = ViewCursor::SizeAll;
    // Setting the field alone does nothing to the widget; this call passes it on. The cursor
    // belongs to the viewport, as that is where the drawing lies.
    view.ShowCursor();
    QCOMPARE(widget.viewport()->cursor().shape(), Qt::SizeAllCursor);
    view.cursor = ViewCursor::Arrow;
    view.ShowCursor();
    QCOMPARE(widget.viewport()->cursor().shape(), Qt::ArrowCursor);
    // A tool's own cursor: drawn from the resources, the arrow until they exist.
    const Qt::CursorShape zoom = CDiagramWidget::CursorOf(ViewCursor::Zoom).shape();
    QVERIFY(zoom == Qt::BitmapCursor || zoom == Qt::ArrowCursor);
}

void TestDiagramWidget::RunsTheViewsTimers()
{
    CVorlinView view;
    CDiagramWidget widget(&view);
    int ticks = 0;
    view.SetTimer(1, 10, [&] {
        // The timer is stopped from inside its own callback, which must be allowed while it is
        // being run.
        if (++ticks == 3)
            view.KillTimer(1);
    });
    QTRY_COMPARE(ticks, 3);
    // Time for about five more ticks of 10 ms, so a timer that went on running would be noticed.
    QTest::qWait(50);
    QCOMPARE(ticks, 3);
    QVERIFY(!view.HasTimer(1));
}

void TestDiagramWidget::ViewHooksReachTheWidget()
{
    CVorlinView view;
    {
        // The inner block ends the widget's life before the view's, so that the view can be looked
        // at afterwards.
        CDiagramWidget widget(&view);
        QVERIFY(view.measure_surface != nullptr);
        QVERIFY(view.on_redraw && view.on_invalidate && view.on_scroll_changed && view.on_show_cursor);
        LOGFONT arial;
        arial.lfHeight = -35;
        arial.lfFaceName = "Arial";
        view.measure_surface->SelectFont(arial);
        QVERIFY(view.measure_surface->GetTextExtent("Entity1").cx > 0);
    }
    // The view outlives the widget, so every hook and the measuring surface must be gone, or the
    // next redraw would reach into a destroyed object.
    QVERIFY(view.measure_surface == nullptr);
    QVERIFY(!view.on_redraw && !view.on_invalidate && !view.on_scroll_changed && !view.on_show_cursor);
}

// Supplies main() and runs the private slots in the order of their declaration, so a slot may be
// defined below it. The class is declared in a source file, which is why moc's output is included
// here.
QTEST_MAIN(TestDiagramWidget)
#include "tst_DiagramWidget.moc"

void TestDiagramWidget::ClicksKeysAndModifiersReachTheView()
{
    ScriptedUserInterface ui;
    int dialogs = 0;
    // Stands in for the entity's dialog: counts how often it is opened and returns false.
    ui.on_entity_proper = [&](EntityProperFields &) {
        ++dialogs;
        return false;
    };
    CVorlinDoc doc;
    CVorlinView view{&doc};
    doc.view = &view;
    auto *entity = new CEntity(&view, false);
    entity->name = "Entity1";
    entity->point = {250, 250};
    entity->size = {500, 250};
    doc.boxes.Add(entity);
    doc.used_names = {"Entity1"};
    CDiagramWidget widget{&view};
    widget.resize(400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QWidget *viewport = widget.viewport();
    // The box covers pixels (94, 94) .. (283, 189) at zoom 1.
    const QPoint inside(150, 140);

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(entity->selected);
    // With Shift a click on a selected box takes it out of the selection.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, inside);
    QVERIFY(!entity->selected);

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, inside);
    // QTest's move carries no buttons; a drag's move holds the left one.
    const QPointF to = inside + QPoint(38, 19);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, inside + QPoint(38, 19));
    // The expected shift is the difference of two converted points, not the conversion of 38
    // pixels, which are 100.5 units and could round either way.
    const CPoint from_unit = view.WindowToDocument({inside.x(), inside.y()});
    const CPoint to_unit = view.WindowToDocument({int(to.x()), int(to.y())});
    const CPoint moved{250 + to_unit.x - from_unit.x, 250 + to_unit.y - from_unit.y};
    QCOMPARE(entity->point, moved);
    // Press, move and release together make one step of undo.
    QCOMPARE(doc.undo_list.GetSize(), 1);

    widget.setFocus();
    // Keys go to the widget, mouse events to its viewport. One press of the arrow moves the
    // selected box by 5 units.
    QTest::keyClick(&widget, Qt::Key_Right);
    QCOMPARE(entity->point, CPoint({moved.x + 5, moved.y}));

    // The box has moved along with the pointer, so the place of the release still lies inside it.
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, inside + QPoint(38, 19));
    QCOMPARE(dialogs, 1);

    // Deleting asks first, and the scripted answer is taken in place of a message box. A single
    // message in all also shows that none of the earlier steps asked anything.
    ui.answers = {IDYES};
    QTest::keyClick(&widget, Qt::Key_Delete);
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(doc.boxes.IsEmpty());
}
