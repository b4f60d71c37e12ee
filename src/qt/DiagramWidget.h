#pragma once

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

    // Call after the view's zoom or page grid changed.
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
    CVorlinView *view;
    // Text is measured on a surface that lives as long as the widget.
    QImage measure_image;
    QPainter measure_painter;
    std::unique_ptr<QPainterSurface> measure_surface;
};
