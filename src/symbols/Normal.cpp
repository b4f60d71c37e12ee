/*
 * Builds, draws and edits an attribute line together with its label. Draw composes the text from
 * the line's flags and the document's display options, places it relative to the first point and
 * stores its measured extent. Until MoveLabel or PlaceLabel is called, Draw also recomputes the
 * label offset each time. Editing passes the values through a dialog structure, records the old
 * ones for undo and stores the result, while the owning entity's attr_names list is kept in step
 * with the name.
 */
#include "symbols/Normal.h"

#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "platform/UserInterface.h"
#include "symbols/Entity.h"
#include "symbols/NodeHandles.h"
#include "symbols/NormalProperFields.h"

#include <algorithm>
#include <memory>

namespace {

// The label sits this far (document units) above the middle of the first segment.
constexpr int label_rise = 60;

// The entity whose attribute this line is, or null when it starts elsewhere.
CEntity *OwningEntity(CBaseRect *box)
{
    // Testing the kind first also turns away defined types, which are CEntity objects of kind 'd'.
    return box && box->kind == 'a' ? dynamic_cast<CEntity *>(box) : nullptr;
}

} // namespace

CNormal::CNormal(CVorlinView *owner, bool optional)
    : CConnector(owner), doc(Document()), optional_rel(optional)
{
    kind = 'N';
    name = "name";
    label_offset = {10, 10};
    if (doc) {
        // Only reads the document's counter; nothing here advances it.
        id = doc->max_eid;
        obj_color = doc->obj_color[CLASS_NORMAL];
        txt_color = doc->txt_color[CLASS_NORMAL];
    }
}

void CNormal::MoveLabel(int dx, int dy)
{
    label_offset.x += dx;
    label_offset.y += dy;
    // From now on Draw keeps the offset instead of deriving it from the first segment.
    label_moved = 1;
}

void CNormal::PlaceLabel(CPoint offset)
{
    label_offset = offset;
    label_moved = 1;
}

std::string CNormal::LabelText() const
{
    std::string text;
    if (is_der_on)
        text += "(DER) ";
    if (is_name_on && doc) {
        std::string part;
        if (doc->show_object_name)
            part += name;
        if (doc->show_object_descr) {
            if (!part.empty() && !description.empty())
                part += " / ";
            part += description;
        }
        text += part;
    }
    if (!is_aggr) {
        // A kind outside the four letters prints '?' instead of indexing past them. Kind 3 with
        // lower bound 0 and no upper bound gives " S[0:?]".
        const char letter = aggr_type >= AGGR_ARRAY && aggr_type <= AGGR_SET ? aggr_letters[aggr_type] : '?';
        text += ' ';
        text += letter;
        text += '[' + std::to_string(bound_low) + ':' + (is_bound_on ? std::to_string(bound_hi) : "?") + ']';
    }
    // The identifier goes with the name: switching the name off hides both, while the aggregate
    // part stays.
    if (is_name_on && show_obj_id)
        text += "   #" + std::to_string(id);
    return text;
}

bool CNormal::Draw(Surface &surface)
{
    if (points.empty() || !doc)
        return false;
    font = doc->default_font[CLASS_NORMAL];

    const int base = doc->obj_width[CLASS_NORMAL];
    int width = base;
    // With a base width of 2, a selected line is 8 wide on screen and 4 on paper.
    if (selected)
        width = surface.IsPrinting() ? base + 2 : 2 * (base + 2);
    const Pen solid{PenStyle::Solid, width, false, obj_color, {}};
    // An OPTIONAL line is a thin dashed line at every zoom: 3 pixels on, 2 off.
    const Pen dashed{PenStyle::UserDash, 1, true, obj_color, {3, 2}};
    // Selection overrides the dashes, so a selected OPTIONAL line is drawn solid.
    const Pen old_pen = surface.SelectPen(optional_rel && !selected ? dashed : solid);

    if (points.size() >= 2)
        DrawWithEndMark(surface, solid);
    const LOGFONT old_font = surface.SelectFont(font);
    DrawNodeHandles(surface, *this);
    surface.SelectPen(old_pen);
    const COLORREF old_text_color = surface.SetTextColor(txt_color);

    // Points (0, 0) and (100, 40) give the offset (50, -40): half the segment, then 60 up. It is
    // relative to the first point, so the label moves with the line.
    if (!label_moved && points.size() >= 2)
        label_offset = {(points[1].x - points[0].x) / 2, (points[1].y - points[0].y) / 2 - label_rise};

    const std::string text = LabelText();
    surface.TextOut(points[0].x + label_offset.x, -(points[0].y + label_offset.y), text);
    // Measured before the old font returns, so the label rectangle matches the text as drawn.
    SetLabelRect(surface.GetTextExtent(text));

    surface.SetTextColor(old_text_color);
    surface.SelectFont(old_font);
    return true;
}

bool CNormal::EditProperties()
{
    CEntity *owner = OwningEntity(start_rect);
    NormalProperFields fields;
    if (owner) {
        // The line's own name is no clash: it leaves the list while the dialog is open.
        std::erase(owner->attr_names, name);
        fields.attr_names = owner->attr_names;
    }
    fields.name = name;
    fields.is_name_on = is_name_on;
    fields.id = id;
    fields.description = description;
    fields.api_var = api_var;
    fields.optional_rel = optional_rel;
    fields.aggregate = !is_aggr;
    fields.is_der_on = is_der_on;
    fields.der_string = der_string;
    fields.aggr_type = aggr_type;
    fields.bound_low = bound_low;
    fields.bound_hi = bound_hi;
    fields.is_bound_on = is_bound_on;
    fields.aggr_opt = aggr_opt;
    fields.unique = unique;

    if (!AppUserInterface().RunNormalProper(fields)) {
        // Cancel restores the name erased above; it returns at the end of the list, not in its
        // former place.
        if (owner)
            owner->attr_names.push_back(name);
        return true;
    }

    // Without a document the edit still takes effect but leaves no undo record.
    if (doc) {
        auto record = std::make_unique<CObjectInfo>();
        record->obj_kind = UNDO_NORMAL;
        record->action = ACTION_PROPERTIES;
        record->object = this;
        record->old_name = name;
        record->old_description = description;
        record->old_api_var = api_var;
        record->old_aggr_type = aggr_type;
        record->old_bound_low = bound_low;
        record->old_bound_hi = bound_hi;
        record->old_optional_rel = optional_rel;
        record->old_aggr_opt = aggr_opt;
        record->old_unique = unique;
        record->old_is_bound_on = is_bound_on;
        // Keeps the line's own inverted flag, not the dialog's aggregate, so it can be put back
        // without negation.
        record->old_is_aggr = is_aggr;
        record->old_is_name_on = is_name_on;
        record->old_is_der_on = is_der_on;
        record->old_der_string = der_string;
        doc->PushUndo(record.release());
    }

    name = fields.name;
    is_name_on = fields.is_name_on;
    description = fields.description;
    api_var = fields.api_var;
    optional_rel = fields.optional_rel;
    is_aggr = !fields.aggregate;
    is_der_on = fields.is_der_on;
    der_string = fields.der_string;
    aggr_type = fields.aggr_type;
    bound_low = fields.bound_low;
    bound_hi = fields.bound_hi;
    is_bound_on = fields.is_bound_on;
    aggr_opt = fields.aggr_opt;
    unique = fields.unique;
    // The returned list already ends with the accepted name, so it replaces the owner's list
    // whole.
    if (owner)
        owner->attr_names = fields.attr_names;
    return true;
}
