/*
 * Recolours a set of boxes and lines, and adds an attribute with its box to an entity.
 * ChangeColours asks once for both colours, then stores the old ones of each object in an undo
 * record before painting it. AddAttribute picks a free height on the entity's side, has
 * CBoxCreation make the box, and then joins the two with a line listed in the document and at both
 * ends.
 */
#include "view/ObjectCommands.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/UserInterface.h"
#include "symbols/ColorSelectFields.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"
#include "view/BoxCreation.h"
#include "view/CommandIds.h"
#include "view/RelationshipTool.h"
#include "view/VorlinView.h"

#include <algorithm>

namespace {

// Gap between an entity's side and the box of an attribute added to it,
// and the step between such attributes down the side (document units).
constexpr int attribute_gap = 300;
constexpr int attribute_step = 60;

// True for an empty list, for which front() is never reached, so a selection without lines or
// without boxes does not count as mixed.
template <class Object> bool SameColours(const std::vector<Object *> &objects)
{
    return std::ranges::all_of(objects, [&](const Object *o) {
        return o->obj_color == objects.front()->obj_color && o->txt_color == objects.front()->txt_color;
    });
}

template <class Object>
void RecordAndPaint(CVorlinDoc &doc, int obj_kind, Object *object, int group_size,
                    const ColorSelectFields &fields)
{
    // The record must take the old colours before the object is painted, or undo would have
    // nothing to go back to.
    auto *record = new CObjectInfo;
    record->obj_kind = obj_kind;
    record->action = ACTION_COLORS;
    record->object = object;
    record->group_size = group_size;
    record->old_obj_color = object->obj_color;
    record->old_txt_color = object->txt_color;
    doc.PushUndo(record);
    object->obj_color = fields.obj_color;
    object->txt_color = fields.txt_color;
}

} // namespace

void CObjectCommands::Register(CVorlinView &view)
{
    view.commands.Add(
        ID_OBJECT_COLOUR,
        [&view] { ChangeColours(view, view.doc->selected_boxes, view.doc->selected_lines); },
        [&view] {
            const CVorlinDoc *doc = view.doc;
            return CommandState{doc && (!doc->selected_boxes.empty() || !doc->selected_lines.empty()), false};
        });
}

bool CObjectCommands::ChangeColours(CVorlinView &view, const std::vector<CBaseRect *> &boxes,
                                    const std::vector<CConnector *> &lines)
{
    if (boxes.empty() && lines.empty())
        return false;
    // Copies: the selection lists may be what the caller passed.
    const std::vector<CBaseRect *> box_set = boxes;
    const std::vector<CConnector *> line_set = lines;
    ColorSelectFields fields;
    // Boxes and lines together count as mixed even when their colours are equal.
    fields.mixed = !SameColours(box_set) || !SameColours(line_set) || (!box_set.empty() && !line_set.empty());
    if (!fields.mixed) {
        fields.obj_color = box_set.empty() ? line_set.front()->obj_color : box_set.front()->obj_color;
        fields.txt_color = box_set.empty() ? line_set.front()->txt_color : box_set.front()->txt_color;
    }
    // The dialog has to clear mixed for a mixed set to be painted; confirming with it still set
    // changes nothing.
    const bool changed = AppUserInterface().RunColorSelect(fields) && !fields.mixed;
    if (changed) {
        CVorlinDoc &doc = *view.doc;
        // Every record carries the size of the whole set: three boxes and two lines give five
        // records, each with group_size 5.
        const int group_size = static_cast<int>(box_set.size() + line_set.size());
        for (CBaseRect *box : box_set)
            RecordAndPaint(doc, UNDO_BOX, box, group_size, fields);
        for (CConnector *line : line_set)
            RecordAndPaint(doc, UNDO_LINE, line, group_size, fields);
        doc.SetModifiedFlag();
    }
    view.Redraw();
    return changed;
}

CConnector *CObjectCommands::AddAttribute(CVorlinView &view, CEntity &entity, int side_x, int type_code)
{
    // Below the lowest line end on that side, one step down.
    int y0 = entity.Top();
    for (const CConnector *line : entity.attached_lines) {
        if (line->points.empty())
            continue;
        // Only line ends whose x equals side_x exactly count as being on this side.
        if (line->points.front().x == side_x && line->points.front().y > y0)
            y0 = line->points.front().y;
        else if (line->points.back().x == side_x && line->points.back().y > y0)
            y0 = line->points.back().y;
    }
    // With the bottom at 1400, a lowest end at 1120 gives 1180, while one at 1380 gives 1400, not
    // 1440. Further attributes then share the bottom height.
    const int y = std::min(y0 + attribute_step, entity.Bottom());
    const bool left_side = side_x == entity.Left();
    const int end_x = left_side ? side_x - attribute_gap : side_x + attribute_gap;

    CBoxCreation creation(view);
    CBaseRect *box = type_code == ATTRIBUTE_TO_PAGE_REF
                         ? static_cast<CBaseRect *>(creation.AddPageRef({end_x, y}))
                         : creation.AddSimple({end_x, y}, type_code);
    // The box is centred on the line's height. On the left it also moves out by its own width, so
    // that its right edge meets the line: with the entity at 1000 and a box 200 wide, x is 500 and
    // the right edge 700, which is end_x.
    box->point.y = y - box->size.cy / 2;
    if (left_side)
        box->point.x = entity.Left() - box->size.cx - attribute_gap;

    CVorlinDoc &doc = *view.doc;
    auto *line = new CNormal(&view, false);
    line->start_rect = &entity;
    line->end_rect = box;
    CRelationshipTool::NameAttribute(*line, entity);
    line->points = {{side_x, y}, {end_x, y}};
    // Only an entity of kind 'a' numbers its attribute lines; for other kinds my_pos and id keep
    // the values the line was built with.
    if (entity.kind == 'a') {
        line->my_pos = entity.normal_max++;
        line->id = doc.max_eid++;
    }
    doc.lines.Add(line);
    entity.attached_lines.Add(line);
    box->attached_lines.Add(line);
    if (orthogonal_mode)
        line->Straighten();
    if (auto_distribute)
        entity.DistributeLines(DISTRIBUTE_BOTH);
    doc.SetModifiedFlag();
    view.Redraw();
    return line;
}
