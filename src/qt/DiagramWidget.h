#pragma once

#include "platform/Types.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <memory>

class CVorlinView;
class QPainterSurface;
class Surface;

// Shows a CVorlinView: the sheet at the view's zoom with scroll bars, drawn
// through QPainterSurface. The widget holds no editing rules; it maps
// pixels to document units and paints.
class CDiagramWidget : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit CDiagramWidget(CVorlinView *view, QWidget *parent = nullptr);
    ~CDiagramWidget() override;

    // Call after the view's zoom or page grid changed. A repaint the view
    // asks for calls it too when the sheet's zoomed size is new.
    void UpdateScrollRange();

    // The sheet point at the viewport's top-left corner, in 0.1 mm of
    // screen (the units of the scroll range).
    QPointF ScrollPosition() const;
    // A viewport pixel as a document point (0.1 mm, y down).
    QPointF ToDocument(QPointF pixel) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void FollowSheetSize();

    CVorlinView *view;
    CSize scroll_total{-1, -1}; // the view's TotalSize when the range was set
    // Text is measured on a surface that lives as long as the widget.
    QImage measure_image;
    QPainter measure_painter;
    std::unique_ptr<QPainterSurface> measure_surface;
};
