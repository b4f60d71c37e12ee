/*
 * Ties a CZoomView to a Qt scroll area in two directions. Going in, Qt events become MouseInput or
 * VK_ codes, the view acts on them, and the handler then refreshes the cursor and emits
 * InputHandled. Coming back, the view calls hooks set in the constructor to ask for painting,
 * scroll bar updates, cursors and timers. Zoom and scroll position live in the view; the scroll
 * bars copy them, and following_scroll keeps that copying from being taken for the user's
 * scrolling. The hooks capture this widget, so the view must still exist when the destructor
 * clears them.
 */
#include "qt/DiagramWidget.h"

#include "qt/QPainterSurface.h"
#include "qt/ResourceImages.h"
#include "view/KeyInput.h"
#include "view/ZoomView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

CDiagramWidget::CDiagramWidget(CZoomView *view, QWidget *parent)
    : QAbstractScrollArea(parent), view(view), measure_image(1, 1, QImage::Format_ARGB32)
{
    setObjectName(QStringLiteral("diagram"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole viewport, so Qt need not erase the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // follow what lies under the mouse.
    viewport()->setMouseTracking(true);
    // A painter needs a device to be active. Nothing is shown from this one, so a single pixel is
    // enough.
    measure_painter.begin(&measure_image);
    measure_surface = std::make_unique<QPainterSurface>(&measure_painter);
    view->measure_surface = measure_surface.get();
    // repaint() paints before it returns, while update() below only queues a paint and merges
    // repeated requests.
    view->on_redraw = [this] { viewport()->repaint(); };
    view->on_invalidate = [this](bool) { viewport()->update(); };
    view->on_scroll_changed = [this] { FollowScroll(); };
    view->on_show_cursor = [this](ViewCursor) { FollowCursor(); };
    view->on_set_timer = [this](int id, int ms) { StartTimer(id, ms); };
    view->on_kill_timer = [this](int id) { StopTimer(id); };
    // Comes last: a scroll change raised by the first size must find the hooks set and
    // measure_painter active, since FollowScroll uses both.
    TellViewTheWindow();
}

CDiagramWidget::~CDiagramWidget()
{
    // The view loses its pointer before the surface goes, and the surface goes before its painter
    // ends, because the surface's destructor still touches the painter.
    view->measure_surface = nullptr;
    view->on_redraw = nullptr;
    view->on_invalidate = nullptr;
    view->on_scroll_changed = nullptr;
    view->on_show_cursor = nullptr;
    view->on_set_timer = nullptr;
    view->on_kill_timer = nullptr;
    measure_surface.reset();
    measure_painter.end();
}

void CDiagramWidget::TellViewTheWindow()
{
    // Dots per inch over 25.4 gives pixels per millimetre: 96 dpi gives about 3.78. FollowScroll
    // and DrawView multiply by 25.4 again to get the dpi that ScreenMapping takes.
    view->SetPixelsPerMm(logicalDpiX() / 25.4);
    view->SetClientSize({viewport()->width(), viewport()->height()});
}

// Copies the view's scroll range, page and position to the scroll bars. A nested call only leaves
// a note in scroll_changed_again, and the outer call then runs another round with fresh values.
void CDiagramWidget::FollowScroll()
{
    // A scroll bar that appears or goes resizes the viewport, which tells
    // the view and brings us back here: follow again until it settles.
    if (following_scroll) {
        scroll_changed_again = true;
        return;
    }
    following_scroll = true;
    // The limit of four rounds ends the case where a scroll bar's appearing and going keep causing
    // each other.
    for (int round = 0; round < 4; ++round) {
        scroll_changed_again = false;
        // The scroll bars count metric units, as the view's scroll range does.
        const CSize limit = view->ScrollLimit();
        const CSize client = view->ClientMetric();
        const CPoint position = view->ScrollPosition();
        horizontalScrollBar()->setRange(0, limit.cx);
        verticalScrollBar()->setRange(0, limit.cy);
        // The page step is the visible extent, which also sets the slider's length; it is kept at
        // 1 or more even for an empty viewport.
        horizontalScrollBar()->setPageStep(std::max(1, client.cx));
        verticalScrollBar()->setPageStep(std::max(1, client.cy));
        horizontalScrollBar()->setSingleStep(CZoomView::LINE_STEP);
        verticalScrollBar()->setSingleStep(CZoomView::LINE_STEP);
        horizontalScrollBar()->setValue(position.x);
        verticalScrollBar()->setValue(position.y);
        if (!scroll_changed_again)
            break;
    }
    following_scroll = false;
    // Measuring uses the screen's zoom and resolution but no scroll offset, as a text's size does
    // not depend on where it lies.
    measure_painter.setTransform(QPainterSurface::ScreenMapping(view->zoom, {}, view->PixelsPerMm() * 25.4));
    viewport()->update();
}

// Replaces the base class's moving of the contents: the bars' absolute values go to the view, so
// the deltas are not needed.
void CDiagramWidget::scrollContentsBy(int, int)
{
    // FollowScroll sets the bars one at a time. With the view at (100, 200) and both bars at 0,
    // setting the horizontal one would otherwise send (100, 0) back and lose the vertical
    // position.
    if (following_scroll)
        return;
    view->ScrollToPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
}

QCursor CDiagramWidget::CursorOf(ViewCursor cursor)
{
    // There is no default label, so a compiler can warn about a ViewCursor left out here; the
    // return after the switch serves values outside the enumeration.
    switch (cursor) {
    case ViewCursor::Arrow:
        return Qt::ArrowCursor;
    case ViewCursor::SizeVertical:
        return Qt::SizeVerCursor;
    case ViewCursor::SizeHorizontal:
        return Qt::SizeHorCursor;
    case ViewCursor::SizeDiagonalDown:
        return Qt::SizeFDiagCursor;
    case ViewCursor::SizeDiagonalUp:
        return Qt::SizeBDiagCursor;
    case ViewCursor::SizeAll:
        return Qt::SizeAllCursor;
    case ViewCursor::Zoom:
        return ResourceImages::Cursor(QStringLiteral("cursor_zoom"));
    case ViewCursor::Box:
        return ResourceImages::Cursor(QStringLiteral("cursor_box"));
    case ViewCursor::Simple:
        return ResourceImages::Cursor(QStringLiteral("cursor_simple"));
    case ViewCursor::Construct:
        return ResourceImages::Cursor(QStringLiteral("cursor_construct"));
    case ViewCursor::DefinedType:
        return ResourceImages::Cursor(QStringLiteral("cursor_defined_type"));
    case ViewCursor::PageRef:
        return ResourceImages::Cursor(QStringLiteral("cursor_page_ref"));
    case ViewCursor::Line:
        return ResourceImages::Cursor(QStringLiteral("cursor_line"));
    case ViewCursor::AddNode:
        return ResourceImages::Cursor(QStringLiteral("cursor_add_node"));
    case ViewCursor::AddNodeOnLine:
        return ResourceImages::Cursor(QStringLiteral("cursor_add_node_on_line"));
    case ViewCursor::DeleteNode:
        return ResourceImages::Cursor(QStringLiteral("cursor_delete_node"));
    case ViewCursor::DeleteNodeOnNode:
        return ResourceImages::Cursor(QStringLiteral("cursor_delete_node_on_node"));
    case ViewCursor::NodeHover:
        return ResourceImages::Cursor(QStringLiteral("cursor_node_hover"));
    case ViewCursor::Oneof:
        return ResourceImages::Cursor(QStringLiteral("cursor_oneof"));
    case ViewCursor::Split:
        return ResourceImages::Cursor(QStringLiteral("cursor_split"));
    case ViewCursor::Join:
        return ResourceImages::Cursor(QStringLiteral("cursor_join"));
    }
    return Qt::ArrowCursor;
}

void CDiagramWidget::FollowCursor()
{
    // Runs after each mouse move, so an unchanged cursor returns before CursorOf is asked for it
    // again.
    if (view->cursor == shown_cursor)
        return;
    shown_cursor = view->cursor;
    viewport()->setCursor(CursorOf(shown_cursor));
}

void CDiagramWidget::StartTimer(int id, int ms)
{
    // A reference into the hash: a new id gets a null entry, and the timer made below is stored
    // through it. A known id keeps its timer, and start() restarts it with the new interval.
    QTimer *&timer = timers[id];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { view->OnTimer(id); });
    }
    timer->start(ms);
}

void CDiagramWidget::StopTimer(int id)
{
    // take() gives null for an unknown id, so stopping twice does nothing. Deletion is deferred
    // because OnTimer may stop the very timer whose signal is still being delivered.
    if (QTimer *timer = timers.take(id))
        timer->deleteLater();
}

MouseInput CDiagramWidget::ToInput(QPoint pixel, Qt::MouseButtons buttons,
                                   Qt::KeyboardModifiers modifiers) const
{
    MouseInput input;
    input.window_point = {pixel.x(), pixel.y()};
    input.point = view->WindowToDocument(input.window_point);
    // Tells whether the button is held, not which one caused the event: in a left release it is
    // already up, so left_button is false.
    input.left_button = buttons.testFlag(Qt::LeftButton);
    input.shift = modifiers.testFlag(Qt::ShiftModifier);
    input.ctrl = modifiers.testFlag(Qt::ControlModifier);
    return input;
}

MouseInput CDiagramWidget::ToInput(const QMouseEvent &event) const
{
    return ToInput(event.position().toPoint(), event.buttons(), event.modifiers());
}

void CDiagramWidget::paintEvent(QPaintEvent *)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    // The picture is in device pixels: a viewport of 800 by 600 at ratio 1.5 needs 1200 by 900. It
    // is kept between paints and remade when this size changes.
    const QSize size = viewport()->size() * ratio;
    if (picture.size() != size)
        picture = QImage(size, QImage::Format_RGB32);
    // A new QImage starts at ratio 1, so this follows the allocation; drawImage then shows the
    // picture at the viewport's logical size.
    picture.setDevicePixelRatio(ratio);
    DrawView(*view, picture);
    QPainter(viewport()).drawImage(0, 0, picture);
}

void CDiagramWidget::DrawView(CZoomView &view, QImage &picture)
{
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const CPoint scroll = view.ScrollPosition();
    // Set before the surface is made, as its constructor takes the pen scale from the painter's
    // transform.
    painter.setTransform(
        QPainterSurface::ScreenMapping(view.zoom, QPointF(scroll.x, scroll.y), view.PixelsPerMm() * 25.4));
    // Declared after the painter and so destroyed before it: the surface's destructor draws the
    // lines still pending.
    QPainterSurface surface(&painter);
    surface.SetScreenDrawing(true);
    view.OnDraw(surface);
}

void CDiagramWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    TellViewTheWindow();
}

void CDiagramWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        view->OnLButtonDown(ToInput(*event));
    else if (event->button() == Qt::RightButton)
        view->OnRButtonDown(ToInput(*event));
    FollowCursor();
    emit InputHandled();
}

void CDiagramWidget::mouseMoveEvent(QMouseEvent *event)
{
    view->OnMouseMove(ToInput(*event));
    FollowCursor();
    emit InputHandled();
}

void CDiagramWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        view->OnLButtonUp(ToInput(*event));
    FollowCursor();
    emit InputHandled();
}

void CDiagramWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a double click in place of the second press, so a quick second right click is
    // passed on as an ordinary press.
    if (event->button() == Qt::LeftButton)
        view->OnLButtonDblClk(ToInput(*event));
    else if (event->button() == Qt::RightButton)
        view->OnRButtonDown(ToInput(*event));
    FollowCursor();
    emit InputHandled();
}

void CDiagramWidget::wheelEvent(QWheelEvent *event)
{
    // Some systems turn a wheel with Shift into a sideways one.
    const QPoint angle = event->angleDelta();
    // A sideways turn of (120, 0) gives 120, just as (0, 120) does.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const MouseInput input = ToInput(event->position().toPoint(), event->buttons(), event->modifiers());
    if (view->OnMouseWheel(input, delta))
        event->accept();
    else
        event->ignore();
    FollowCursor();
    emit InputHandled();
}

void CDiagramWidget::keyPressEvent(QKeyEvent *event)
{
    int key = 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        key = VK_ESCAPE;
        break;
    case Qt::Key_Delete:
        key = VK_DELETE;
        break;
    case Qt::Key_Left:
        key = VK_LEFT;
        break;
    case Qt::Key_Up:
        key = VK_UP;
        break;
    case Qt::Key_Right:
        key = VK_RIGHT;
        break;
    case Qt::Key_Down:
        key = VK_DOWN;
        break;
    case Qt::Key_Shift:
        key = VK_SHIFT;
        break;
    case Qt::Key_Control:
        key = VK_CONTROL;
        break;
    default:
        // Page Up, Page Down, Home and End scroll as usual.
        QAbstractScrollArea::keyPressEvent(event);
        // The view's OnKeyDown gets no other keys, so InputHandled is not emitted for them.
        return;
    }
    view->OnKeyDown({key, event->modifiers().testFlag(Qt::ShiftModifier),
                     event->modifiers().testFlag(Qt::ControlModifier)});
    FollowCursor();
    emit InputHandled();
}
