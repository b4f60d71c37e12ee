#include "symbols/Note.h"

#include "model/ObjectInfo.h"
#include "model/VorlinDoc.h"
#include "platform/Surface.h"
#include "platform/UserInterface.h"
#include "symbols/NotePropertyFields.h"

CNote::CNote(CVorlinView *view) : CBaseRect(view), doc(Document())
{
    kind = 'n';
    size = {250, 100};
    selected = false;
    name = "Add your comment here";
    TakeClassDefaults(doc);
    pulse = 0;
}

bool CNote::EditProperties(CVorlinDoc &document)
{
    NotePropertyFields fields{name};
    if (!AppUserInterface().RunNoteProperty(fields))
        return true;
    auto *record = new CObjectInfo;
    record->obj_kind = UNDO_NOTE;
    record->action = ACTION_PROPERTIES;
    record->object = static_cast<CBaseRect *>(this);
    record->old_name = name;
    document.PushUndo(record);
    name = fields.text;
    return true;
}

bool CNote::Draw(Surface &surface)
{
    DrawState state(surface);
    state.SelectBrush(FillBrush());
    surface.SetBkMode(TRANSPARENT);
    // Unselected (and on paper) a note is its text alone.
    if (selected && !surface.IsPrinting()) {
        Pen hairline;
        hairline.color = obj_color;
        state.SelectPen(hairline);
        const CRect frame = DrawingRect();
        surface.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
        DrawHandles(surface);
    }
    SelectText(state);
    CRect text = DrawingRect(Left() + 2, Top() + 2, Right() - 2, Bottom() + 2);
    // A text that fits on one line is centred in the box, its line breaks
    // ignored; a longer one wraps at words from the top.
    if (surface.GetTextExtent(name).cx > text.Width())
        surface.DrawText(name, text, DT_CENTER | DT_WORDBREAK);
    else
        surface.DrawText(name, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    state.Restore();
    DrawPulse(surface);
    return true;
}
