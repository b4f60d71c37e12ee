#pragma once

#include "view/MouseInput.h"
#include "view/ViewCursor.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <memory>

class CZoomView;
class QPainterSurface;
class QTimer;

// Shows a view: the diagram drawn through QPainterSurface into an
// off-screen picture, with scroll bars. The widget holds no editing rules:
// it reports its size and screen to the view, turns pixels into the view's
// input, forwards mouse, wheel and key events, follows the view's scroll
// position and cursor, and runs the view's timers.
class CDiagramWidget : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit CDiagramWidget(CZoomView *view, QWidget *parent = nullptr);
    ~CDiagramWidget() override;

    // A viewport pixel with the buttons and keys held, as the view takes it.
    MouseInput ToInput(QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) const;
    // The cursor of a view cursor (the tools' cursors from the resources).
    static QCursor CursorOf(ViewCursor cursor);
    // The window's picture: white, then the view's drawing at its zoom and
    // scroll position. The picture's size and pixel ratio are the window's.
    static void DrawView(CZoomView &view, QImage &picture);

signals:
    // After the view took a mouse, wheel or key event: the window refreshes
    // what depends on the view's state (the commands' check marks).
    void InputHandled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void TellViewTheWindow();
    void FollowScroll();
    void FollowCursor();
    void StartTimer(int id, int ms);
    void StopTimer(int id);
    MouseInput ToInput(const QMouseEvent &event) const;

    CZoomView *view;
    QImage picture;
    bool following_scroll = false;
    bool scroll_changed_again = false;
    ViewCursor shown_cursor = ViewCursor::Arrow;
    QHash<int, QTimer *> timers;
    // Text is measured on a surface that lives as long as the widget.
    QImage measure_image;
    QPainter measure_painter;
    std::unique_ptr<QPainterSurface> measure_surface;
};
