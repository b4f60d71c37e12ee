#pragma once

#include "platform/Types.h"

#include <string_view>

class CVorlinDoc;

// The fields of the view settings dialog: working copies of the document's
// defaults for the four object classes (CLASS_ENTITY .. CLASS_NORMAL).
struct GlobViewFields
{
    int obj_width[4] = {};
    COLORREF obj_color[4] = {};
    COLORREF txt_color[4] = {};
    LOGFONT default_font[4];
    int font_size[4] = {};
};

GlobViewFields MakeGlobViewFields(const CVorlinDoc &doc);
// OK: the copies become the document's defaults and the document is modified.
void ApplyGlobView(CVorlinDoc &doc, const GlobViewFields &fields);

// The width edit's text, stored as the line width of the class shown: its
// leading digits, 0 when there are none.
void StoreClassWidth(GlobViewFields &fields, int class_index, std::string_view text);
// "Цвет ": the colour dialog on the class's object and text colour.
bool EditClassColors(GlobViewFields &fields, int class_index);
// "Шрифт...": the font dialog on the class's font; the size chosen, in
// whole points, becomes the class's font_size.
bool EditClassFont(GlobViewFields &fields, int class_index);
