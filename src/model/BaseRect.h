#pragma once

#include "platform/QelTAggr.h"
#include "platform/Types.h"

#include <string>

class CConnector;
class CVorlinDoc;
class CVorlinView;
class CqelInstance;
class Surface;
class ExportArchive;

// Handle codes of HitTest.
constexpr int HANDLE_NONE = 0;
constexpr int HANDLE_INSIDE = 1;
constexpr int HANDLE_TOP = 2;
constexpr int HANDLE_BOTTOM = 3;
constexpr int HANDLE_LEFT = 4;
constexpr int HANDLE_RIGHT = 5;
constexpr int HANDLE_TOP_LEFT = 6;
constexpr int HANDLE_BOTTOM_LEFT = 7;
constexpr int HANDLE_TOP_RIGHT = 8;
constexpr int HANDLE_BOTTOM_RIGHT = 9;

// Sides for DistributeLines.
constexpr int DISTRIBUTE_BOTH = 0;
constexpr int DISTRIBUTE_LEFT = 1;
constexpr int DISTRIBUTE_RIGHT = 2;

// The common base of every box of a diagram: an axis-parallel rectangle
// with a name, two colours and a font, and the lines that start or end at it.
// Stored y grows downwards; drawing passes (x, -y).
class CBaseRect
{
public:
    explicit CBaseRect(CVorlinView *view);
    virtual ~CBaseRect();

    CBaseRect(const CBaseRect &) = delete;
    CBaseRect &operator=(const CBaseRect &) = delete;

    virtual bool Draw(Surface &surface);
    virtual bool EditProperties(CVorlinDoc &doc);
    virtual void Serialize(ExportArchive &archive);

    int HitTest(int x, int y) const;
    bool IsInsideRect(int left, int top, int right, int bottom) const;
    bool AttachPoint(int x, int y, int *ax, int *ay) const;
    int PageNumber() const;
    bool MoveOrResize(int *handle, int dx, int dy);
    bool DistributeLines(int side);

    int Left() const { return point.x; }
    int Top() const { return point.y; }
    int Right() const { return point.x + size.cx; }
    int Bottom() const { return point.y + size.cy; }
    CVorlinDoc *Document() const;

    char kind = 'r';
    std::string name;
    int is_target = 0;
    CVorlinView *view = nullptr;
    int pulse = 0;
    CqelTAggr<CConnector> attached_lines;
    CPoint point{80, 80};
    CSize size{100, 60};
    bool selected = false;
    CqelInstance *instance = nullptr;
    LOGFONT font;
    COLORREF obj_color = 0;
    COLORREF txt_color = 0;
};
