#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class CBaseRect;
class CVorlinDoc;
class CVorlinView;
class CqelInstance;
class Surface;
class ExportArchive;
struct Pen;

// The common base of every line of a diagram: a polyline of integer points
// from the border of start_rect to the border of end_rect, where the end
// mark sits. Stored y grows downwards; drawing passes (x, -y).
class CConnector
{
public:
    static constexpr int approach_offset = 5;
    static constexpr int end_mark_offset = 9; // mark centre beyond the end point
    static constexpr int end_mark_radius = 10;
    static constexpr int label_margin = 5;

    explicit CConnector(CVorlinView *view);
    virtual ~CConnector();

    CConnector(const CConnector &) = delete;
    CConnector &operator=(const CConnector &) = delete;

    virtual void MoveLabel(int dx, int dy);
    // Pins the label at an offset from point 0; only labelled lines have one.
    virtual void PlaceLabel(CPoint /*offset*/) {}
    virtual bool Draw(Surface &surface);
    virtual void Serialize(ExportArchive &archive);
    virtual bool EditProperties();

    bool HitSegment(int x, int y, int *index) const;
    bool HitPoint(int x, int y, int *index) const;
    bool IsInsideRect(int left, int top, int right, int bottom) const;
    bool MovePoint(int index, int dx, int dy);
    bool Straighten();
    void GetApproachPoint(CPoint *out) const;
    bool InsertNode(int x, int y, int *index);
    bool DeleteNode(int index);

    // Direction of segment 0 of an orthogonal line; segment k runs this way
    // when k is even and across when k is odd.
    bool IsFirstSegmentVertical() const;

    // Centre of the end circle: the last point pulled out of the end box.
    CPoint EndMarkCentre() const;
    // Draws the polyline in the selected pen, its last segment ending at the
    // mark centre, then the white circle in circle_pen. Needs 2 points.
    void DrawWithEndMark(Surface &surface, const Pen &circle_pen) const;
    // Sets label_rect (drawing coordinates) for a label of the given extent
    // drawn at points[0] + label_offset.
    void SetLabelRect(CSize extent);

    CVorlinDoc *Document() const;
    int Tolerance() const;

    // Keeps lines that start on this one at the same geometric point after a
    // node was inserted (delta 1) or deleted (delta -1) before first_index.
    // Undo calls it when it puts back a deleted node.
    virtual void ShiftBranchStarts(int /*first_index*/, int /*delta*/) {}

    CVorlinView *view = nullptr;
    char kind = 0;
    int id = 0;
    std::string name;
    CPoint label_offset{20, 0};
    int my_pos = 0;
    LOGFONT font;
    std::vector<CPoint> points;
    CqelInstance *instance = nullptr;
    CBaseRect *start_rect = nullptr;
    CBaseRect *end_rect = nullptr;
    bool selected = false;
    CRect label_rect;
    COLORREF obj_color = RGB(0, 128, 0);
    COLORREF txt_color = 0;

protected:
    // A line whose point 0 lies on another line (a ONEOF branch) takes the
    // direction of its first segment from the side of its end box.
    virtual bool StartsOnLine() const { return false; }
    // True for a point where another line starts; such a point stays.
    virtual bool IsBranchStart(int /*index*/) const { return false; }
};
