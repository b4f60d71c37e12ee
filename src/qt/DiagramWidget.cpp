#include "qt/DiagramWidget.h"

#include "qt/QPainterSurface.h"
#include "view/VorlinView.h"

#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Screen pixels per 0.1 mm at the nominal resolution.
constexpr double pixels_per_metric = QPainterSurface::NOMINAL_DPI / 254.0;

} // namespace

CDiagramWidget::CDiagramWidget(CVorlinView *view, QWidget *parent)
    : QAbstractScrollArea(parent), view(view), measure_image(1, 1, QImage::Format_ARGB32)
{
    setObjectName(QStringLiteral("diagram"));
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    measure_painter.begin(&measure_image);
    measure_surface = std::make_unique<QPainterSurface>(&measure_painter);
    view->measure_surface = measure_surface.get();
    view->on_redraw = [this] {
        FollowSheetSize();
        viewport()->repaint();
    };
    view->on_invalidate = [this](bool) {
        FollowSheetSize();
        viewport()->update();
    };
    UpdateScrollRange();
}

CDiagramWidget::~CDiagramWidget()
{
    view->measure_surface = nullptr;
    view->on_redraw = nullptr;
    view->on_invalidate = nullptr;
    measure_surface.reset();
    measure_painter.end();
}

void CDiagramWidget::UpdateScrollRange()
{
    // The scroll range is the zoomed sheet, truncated as the view's
    // total_size is, in metric units; the scroll bars count pixels.
    const CSize total = view->TotalSize();
    scroll_total = total;
    const int width = static_cast<int>(total.cx * pixels_per_metric);
    const int height = static_cast<int>(total.cy * pixels_per_metric);
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, width - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, height - client.height()));
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, client.height() / 10));
    measure_painter.setTransform(QPainterSurface::ScreenMapping(view->zoom, {}));
    viewport()->update();
}

void CDiagramWidget::FollowSheetSize()
{
    if (view->TotalSize() != scroll_total)
        UpdateScrollRange();
}

QPointF CDiagramWidget::ScrollPosition() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) / pixels_per_metric;
}

QPointF CDiagramWidget::ToDocument(QPointF pixel) const
{
    const QPointF logical =
        QPainterSurface::ScreenMapping(view->zoom, ScrollPosition()).inverted().map(pixel);
    return QPointF(logical.x(), -logical.y());
}

void CDiagramWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    painter.setTransform(QPainterSurface::ScreenMapping(view->zoom, ScrollPosition()));
    QPainterSurface surface(&painter);
    view->DrawSheet(surface);
}

void CDiagramWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void CDiagramWidget::scrollContentsBy(int, int)
{
    viewport()->update();
}
