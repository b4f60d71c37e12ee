/*
 * Carries the defaults of four object classes from the document into a working copy and back.
 * MakeGlobViewFields takes the copy, the store and edit functions change only that copy, and
 * ApplyGlobView writes all of it back at once, so dropping the copy discards the edits.
 */
#include "view/GlobViewFields.h"

#include "model/VorlinDoc.h"
#include "platform/FontChoice.h"
#include "platform/IntegerField.h"
#include "platform/UserInterface.h"
#include "symbols/ColorSelectFields.h"

#include <algorithm>

namespace {

bool Valid(int class_index)
{
    return class_index >= 0 && class_index < 4;
}

// Taking references to arrays of exactly four elements makes a wrong size a compile error.
template <class T> void CopyClasses(T (&to)[4], const T (&from)[4])
{
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

} // namespace

GlobViewFields MakeGlobViewFields(const CVorlinDoc &doc)
{
    GlobViewFields fields;
    // The document's widths are a list that can be longer than four; it must hold at least four,
    // since the count is not checked here.
    std::copy_n(doc.obj_width.begin(), 4, std::begin(fields.obj_width));
    CopyClasses(fields.obj_color, doc.obj_color);
    CopyClasses(fields.txt_color, doc.txt_color);
    CopyClasses(fields.default_font, doc.default_font);
    CopyClasses(fields.font_size, doc.font_size);
    return fields;
}

void ApplyGlobView(CVorlinDoc &doc, const GlobViewFields &fields)
{
    // Widths a file held beyond the four classes stay for its next save.
    std::copy(std::begin(fields.obj_width), std::end(fields.obj_width), doc.obj_width.begin());
    CopyClasses(doc.obj_color, fields.obj_color);
    CopyClasses(doc.txt_color, fields.txt_color);
    CopyClasses(doc.default_font, fields.default_font);
    CopyClasses(doc.font_size, fields.font_size);
    doc.SetModifiedFlag();
}

void StoreClassWidth(GlobViewFields &fields, int class_index, std::string_view text)
{
    if (Valid(class_index))
        fields.obj_width[class_index] = LeadingNumber(text);
}

bool EditClassColors(GlobViewFields &fields, int class_index)
{
    if (!Valid(class_index))
        return false;
    // The dialog edits a temporary, so cancelling leaves both colours as they were.
    ColorSelectFields colors{fields.obj_color[class_index], fields.txt_color[class_index], false};
    if (!AppUserInterface().RunColorSelect(colors))
        return false;
    fields.obj_color[class_index] = colors.obj_color;
    fields.txt_color[class_index] = colors.txt_color;
    return true;
}

bool EditClassFont(GlobViewFields &fields, int class_index)
{
    if (!Valid(class_index))
        return false;
    LOGFONT &font = fields.default_font[class_index];
    FontChoice choice = ChoiceOfFont(font);
    if (!AppUserInterface().ChooseFont(choice))
        return false;
    font = FontOfChoice(choice, font);
    // Integer division drops a half point: 125 tenths are stored as 12.
    fields.font_size[class_index] = choice.point_tenths / 10;
    return true;
}
