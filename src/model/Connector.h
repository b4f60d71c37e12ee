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

// The common base of every line of a diagram: a polyline of integer points
// from the border of start_rect to the border of end_rect, where the end
// mark sits. Stored y grows downwards; drawing passes (x, -y).
class CConnector
{
public:
    static constexpr int approach_offset = 5;

    explicit CConnector(CVorlinView *view);
    virtual ~CConnector();

    CConnector(const CConnector &) = delete;
    CConnector &operator=(const CConnector &) = delete;

    virtual void MoveLabel(int dx, int dy);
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

    CVorlinDoc *Document() const;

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
};
