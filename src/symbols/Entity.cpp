#include "symbols/Entity.h"

#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "platform/TextCodec.h"
#include "platform/UserInterface.h"
#include "symbols/DefProperFields.h"
#include "symbols/EntityProperFields.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <memory>

namespace {

// The text sits in the box less this margin (document units) left and
// right, shifted down by it.
constexpr int text_margin = 10;
// The block of wrapped lines is measured in a rectangle this wide.
constexpr int measure_width = 10000;

bool IsBreakCharacter(std::string_view character)
{
    // A break character stays at the end of its line, because WrapLabel resumes after it.
    return character == " " || character == "_" || character == "(" || character == ")";
}

void RemoveFirst(std::vector<std::string> &names, const std::string &name)
{
    // Erases the first match only, so a duplicate still counts as taken; a missing name changes
    // nothing.
    if (auto it = std::ranges::find(names, name); it != names.end())
        names.erase(it);
}

} // namespace

CEntity::CEntity(CVorlinView *owner, bool defined_type)
    : CBaseRect(owner), is_defined_type(defined_type ? 1 : 0), doc(owner ? owner->GetDocument() : nullptr)
{
    size = {200, 100};
    name = "Entity";
    // Attribute lines accept only 'a' as their owning entity, so those starting at a defined type
    // keep no attribute name list.
    kind = defined_type ? 'd' : 'a';
    selected = false;
    pulse = 0;
    TakeClassDefaults(doc);
}

std::string CEntity::LabelText() const
{
    std::string text;
    if (doc && doc->show_object_name)
        text += name;
    if (doc && doc->show_object_descr) {
        // The separator needs both parts: "Entity" and "part" give "Entity / part", while an empty
        // description leaves "Entity" alone.
        if (!text.empty() && !description.empty())
            text += " / ";
        text += description;
    }
    if (abstract)
        text.insert(0, "(ABS)");
    return text;
}

std::string CEntity::WrapLabel(Surface &surface, const std::string &label, int width)
{
    // Characters are code points, so a Cyrillic letter is never split;
    // starts[k] is where character k begins, starts[count] the end.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < label.size(); pos = NextCodePoint(label, pos))
        starts.push_back(pos);
    const std::size_t count = starts.size();
    starts.push_back(label.size());

    // A run grows no narrower by a character, so the first character that
    // makes a line too wide is found by halving instead of by measuring
    // every prefix.
    std::string run;
    const auto fits = [&](std::size_t first, std::size_t last) {
        run.assign(label, starts[first], starts[last + 1] - starts[first]);
        return surface.GetTextExtent(run).cx < width;
    };
    std::string block;
    // The first line's first character is kept whatever its width.
    for (std::size_t line_start = 0, from = 1; line_start < count; from = line_start) {
        if (from >= count || fits(line_start, count - 1)) {
            block.append(label, starts[line_start]);
            break;
        }
        std::size_t low = from;
        std::size_t high = count - 1;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (fits(line_start, middle))
                low = middle + 1;
            else
                high = middle;
        }
        const std::size_t overflow = low;
        // Not even two characters fit: they alone are drawn.
        if (overflow == 1)
            return label.substr(0, starts[2]);
        std::size_t break_at = 0; // the last break character that fits; 0: none (the first never is)
        for (std::size_t k = from; k < overflow; ++k)
            if (IsBreakCharacter(std::string_view(label).substr(starts[k], starts[k + 1] - starts[k])))
                break_at = k;
        std::size_t resume = 0;
        if (break_at > 0)
            resume = break_at + 1;
        else if (overflow > line_start)
            resume = overflow;
        else
            resume = overflow + 1;
        block.append(label, starts[line_start], starts[resume] - starts[line_start]);
        if (resume < count)
            block += '\n';
        line_start = resume;
    }
    return block;
}

void CEntity::DrawLabel(Surface &surface)
{
    const std::string label = LabelText();
    // Sheet coordinates: the text rectangle is the box less the margin left
    // and right, shifted down by the margin.
    const int left = Left() + text_margin;
    const int right = Right() - text_margin;
    // Top and bottom shift by the same margin, so the text rectangle keeps the full height of the
    // box.
    int top = Top() + text_margin;
    const int bottom = Bottom() + text_margin;
    const int available = right - left;

    if (surface.GetTextExtent(label).cx <= available) {
        CRect rect = DrawingRect(left, top, right, bottom);
        surface.DrawText(label, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    const std::string block = WrapLabel(surface, label, available);
    // The great width leaves the line breaks to WrapLabel. DT_CALCRECT draws nothing but alters
    // the rectangle, so the real drawing below gets a fresh one.
    CRect measure = DrawingRect(left, top, left + measure_width, bottom);
    const int block_height = surface.DrawText(block, measure, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
    // Centres the block by hand, as DT_VCENTER works only for single lines: 100 units of height
    // and a block of 60 move top down by 20. A block taller than the box moves it up instead.
    top += (bottom - top - block_height) / 2;
    CRect rect = DrawingRect(left, top, right, bottom);
    surface.DrawText(block, rect, DT_CENTER | DT_WORDBREAK);
}

bool CEntity::Draw(Surface &surface)
{
    if (doc)
        font = doc->default_font[CLASS_ENTITY];
    {
        // The braces end the life of state before DrawPulse, the point where CNote::Draw calls
        // Restore itself.
        DrawState state(surface);
        BeginFrame(state, is_defined_type ? PenStyle::Dash : PenStyle::Solid);
        const CRect frame = DrawingRect();
        surface.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
        DrawHandles(surface);
        SelectText(state);
        DrawLabel(surface);
        // A defined type has no identifier.
        if (!is_defined_type && show_obj_id && doc) {
            state.SelectFont(doc->id_font);
            state.SetTextColor(txt_color);
            // Covers the lowest quarter of the box and 20 units below it; a box 100 high gives a
            // strip of 45.
            CRect rect = DrawingRect(Left() + 2, Top() + 3 * size.cy / 4, Right() - 2, Bottom() + 20);
            surface.DrawText("#" + std::to_string(id), rect, DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS);
        }
    }
    DrawPulse(surface);
    return true;
}

bool CEntity::EditProperties(CVorlinDoc &document)
{
    return is_defined_type ? EditDefinedType(document) : EditEntity(document);
}

bool CEntity::EditEntity(CVorlinDoc &document)
{
    // Has to come before the list is copied for the dialog, or keeping the present name would be
    // refused as a clash.
    RemoveFirst(document.used_names, name);
    // A group that was removed from the document no longer holds the entity.
    if (!group.empty() && std::ranges::find(document.groups, group) == document.groups.end())
        group.clear();

    EntityProperFields fields;
    fields.name = name;
    fields.used_names = document.used_names;
    fields.abstract = abstract;
    fields.id = id;
    fields.description = description;
    fields.api_var = api_var;
    fields.prefix = prefix;
    fields.groups = document.groups;
    fields.group = group;
    fields.entity = this;

    if (!AppUserInterface().RunEntityProper(fields)) {
        document.used_names.push_back(name);
        return true;
    }

    // Filled while the members still hold their old values. The unique_ptr owns the record until
    // release passes it to PushUndo.
    auto record = std::make_unique<CObjectInfo>();
    record->obj_kind = UNDO_ENTITY;
    record->action = ACTION_PROPERTIES;
    record->object = this;
    record->old_name = name;
    record->old_abstract = abstract;
    record->old_description = description;
    record->old_api_var = api_var;
    record->old_prefix = prefix;
    record->old_group = group;
    document.PushUndo(record.release());

    name = fields.name;
    abstract = fields.abstract;
    description = fields.description;
    api_var = fields.api_var;
    prefix = fields.prefix;
    // AcceptEntityProper has already appended the new name to this list, so pushing it here would
    // enter it twice.
    document.used_names = fields.used_names;
    group = fields.group;
    return true;
}

bool CEntity::EditDefinedType(CVorlinDoc &document)
{
    RemoveFirst(document.used_names, name);

    DefProperFields fields;
    fields.caption = "Пользовательский тип данных";
    fields.name = name;
    fields.used_names = document.used_names;

    if (!AppUserInterface().RunDefProper(fields)) {
        document.used_names.push_back(name);
        return true;
    }

    // The name is all this dialog can change, so it is the only old value recorded.
    auto record = std::make_unique<CObjectInfo>();
    record->obj_kind = UNDO_DEFINED_TYPE;
    record->action = ACTION_PROPERTIES;
    record->object = this;
    record->old_name = name;
    document.PushUndo(record.release());

    name = fields.name;
    document.used_names = fields.used_names;
    return true;
}
