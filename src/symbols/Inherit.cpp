#include "symbols/Inherit.h"

#include "model/VorlinDoc.h"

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
