#include "symbols/Inherit.h"

#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "symbols/NodeHandles.h"

CInherit::CInherit(CVorlinView *owner, bool is_normal) : CConnector(owner), normal(is_normal)
{
    kind = 'I';
    if (const CVorlinDoc *doc = Document()) {
        font = doc->default_font[CLASS_INHERIT];
        obj_color = doc->obj_color[CLASS_INHERIT];
        txt_color = doc->txt_color[CLASS_INHERIT];
    }
}

bool CInherit::IsBranchStart(int index) const
{
    for (const CInherit *branch : branches)
        if (branch->start_point_index == index)
            return true;
    return false;
}

void CInherit::ShiftBranchStarts(int first_index, int delta)
{
    if (!normal)
        return;
    for (CInherit *branch : branches)
        if (branch->start_point_index >= first_index)
            branch->start_point_index += delta;
}

bool CInherit::Draw(Surface &surface)
{
    const CVorlinDoc *doc = Document();
    if (points.empty() || !doc)
        return false;
    font = doc->default_font[CLASS_INHERIT];

    const int base = doc->obj_width[CLASS_INHERIT];
    int width = base;
    if (selected)
        width = surface.IsPrinting() ? base + 1 : 2 * (base + 1);
    const Pen thick{PenStyle::Solid, width + 2, false, obj_color, {}};
    const Pen old_pen = surface.SelectPen(thick);
    // The digit and the name use the line's own font and colour.
    const LOGFONT old_font = surface.SelectFont(font);
    const COLORREF old_text_color = surface.SetTextColor(txt_color);

    // ONEOF: the digit 1 sits up and left of the branch point. A label font
    // is far taller than the 1 mm square there, so the digit is not clipped
    // to it (only its empty top would show) but ends at the point instead,
    // clear of the trunk and the branch.
    if (const CInherit *first = branches.GetAt(0)) {
        const int index = first->start_point_index;
        if (index >= 0 && index < static_cast<int>(points.size())) {
            const CPoint b = points[static_cast<std::size_t>(index)];
            CRect square{b.x - 10, -(b.y - 10), b.x, -b.y};
            surface.DrawText("1", square, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
        }
    }
    // A branch starts wherever its trunk point now is.
    if (parent) {
        const std::size_t index = static_cast<std::size_t>(start_point_index);
        if (start_point_index >= 0 && index < parent->points.size())
            points[0] = parent->points[index];
    }

    if (points.size() >= 2)
        DrawWithEndMark(surface, thick);
    SetLabelRect(surface.GetTextExtent(name));
    DrawNodeHandles(surface, *this);

    surface.SelectPen(old_pen);
    if (!name.empty())
        surface.TextOut(points[0].x + label_offset.x, -(points[0].y + label_offset.y), name);
    surface.SetTextColor(old_text_color);
    surface.SelectFont(old_font);
    return true;
}
