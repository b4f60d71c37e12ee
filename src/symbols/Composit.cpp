/*
 * Draws and edits one box of a page reference and keeps the links between its two sides. ref_to on
 * the arriving side and refs_from on the target side mirror each other, so EditProperties changes
 * both together. Text reads these links anew at each call, and Draw therefore shows the numbers as
 * they are at that moment. The reference number is the target's position in the document's
 * ref_targets, counted from 1.
 */
#include "symbols/Composit.h"

#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "platform/UserInterface.h"
#include "symbols/CompositProperFields.h"
#include "symbols/Entity.h"

#include <cstdio>

namespace {

std::string Format(const char *pattern, int first, int second, const std::string &text)
{
    // The first call only measures. The second writes, and its terminating zero falls on the one
    // the string already keeps after its last character.
    const int length = std::snprintf(nullptr, 0, pattern, first, second, text.c_str());
    std::string out(static_cast<std::size_t>(length), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, first, second, text.c_str());
    return out;
}

} // namespace

CComposit::CComposit(CVorlinView *view, int target) : CBaseRect(view), doc(Document())
{
    is_target = target;
    size = {200, 50};
    kind = 'm';
    selected = false;
    TakeClassDefaults(doc);
    pulse = 0;
}

std::string CComposit::Text() const
{
    if (attached_lines.IsEmpty() || !doc)
        return {};
    // A target on page 2 that is third in ref_targets, with referrers on pages 1 and 4, reads "2,
    // 3( 1,4 )".
    if (is_target > 0) {
        const int k = doc->ref_targets.Find(this);
        if (k < 0)
            return {};
        std::string pages;
        for (const CComposit *from : refs_from) {
            if (!pages.empty())
                pages += ",";
            pages += std::to_string(from->PageNumber());
        }
        return Format("%d, %d( %s )", PageNumber(), k + 1, pages);
    }
    if (!ref_to)
        return {};
    // The name part tells where the continued line leads: the end box of the
    // partner's first line.
    std::string part;
    const CConnector *line = ref_to->attached_lines.GetAt(0);
    if (const CBaseRect *end = line ? line->end_rect : nullptr) {
        if (doc->show_object_name)
            part += end->name;
        // The static_cast below checks nothing at run time, so only these two kinds may reach it.
        const bool entity_kind = end->kind == 'a' || end->kind == 'd';
        if (doc->show_object_descr && entity_kind) {
            const auto *entity = static_cast<const CEntity *>(end);
            if (!part.empty() && !entity->description.empty())
                part += " / ";
            part += entity->description;
        }
    }
    return Format("%d, %d %s", ref_to->PageNumber(), doc->ref_targets.Find(ref_to) + 1, part);
}

bool CComposit::EditProperties(CVorlinDoc &document)
{
    CompositProperFields fields = MakeCompositProperFields(document, *this, show_page_num);
    // Cancelling and confirming without a choice end alike: no link changes and no undo record is
    // made.
    if (!AppUserInterface().RunCompositProper(fields) || fields.chosen < 0)
        return true;
    auto *target = dynamic_cast<CComposit *>(document.ref_targets.GetAt(fields.chosen));
    // A page reference cannot lead to itself: navigation and the exports
    // would follow it round in a circle.
    if (!target || target == this)
        return true;

    auto *record = new CObjectInfo;
    record->obj_kind = UNDO_COMPOSIT;
    record->action = ACTION_PROPERTIES;
    record->object = static_cast<CBaseRect *>(this);
    record->old_ref_to = ref_to;
    document.PushUndo(record);

    // The old partner drops this box before the new one takes it, so choosing the same partner
    // again does not list the box twice.
    if (ref_to)
        ref_to->refs_from.Remove(this);
    ref_to = target;
    target->refs_from.Add(this);
    return true;
}

bool CComposit::Draw(Surface &surface)
{
    DrawState state(surface);
    if (doc)
        font = doc->default_font[CLASS_SIMPLE];
    BeginFrame(state, PenStyle::Solid);
    const CRect frame = DrawingRect();
    const int corner = size.cy / 3;
    surface.RoundRect(frame.left, frame.top, frame.right, frame.bottom, corner, corner);
    SelectText(state);
    CRect text = DrawingRect(Left() + 2, Top() + 2, Right() - 2, Bottom() - 2);
    surface.DrawText(Text(), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    DrawHandles(surface);
    state.KeepTextColor();
    state.Restore();
    DrawPulse(surface);
    return true;
}
