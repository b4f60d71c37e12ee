/*
 * Carries page size, page grid and margins from the view to the dialog's fields and back.
 * AcceptPageSetup does the checking and ApplyPageSetup stores what it is given, so the same fields
 * should pass the first before they reach the second. Both read the size texts with LeadingNumber
 * and so see the same numbers.
 */
#include "view/PageSetupFields.h"

#include "model/VorlinDoc.h"
#include "platform/IntegerField.h"
#include "platform/UserInterface.h"
#include "view/VorlinView.h"

namespace {

constexpr int smallest_page = 50;   // mm
constexpr int smallest_inside = 30; // mm between the margins

bool Refuse(const char *message)
{
    AppUserInterface().MessageBox(message, MB_OK);
    return false;
}

// In 64 bits: margins are any integers the person typed.
long long Inside(int size, int margin_a, int margin_b)
{
    // Widening the first operand makes both subtractions 64-bit: 210 less a margin of -2147483648
    // is 2147483858, too large for an int.
    return static_cast<long long>(size) - margin_a - margin_b;
}

} // namespace

PageSetupFields MakePageSetupFields(const CVorlinView &view, const PageMargins &margins)
{
    return {std::to_string(view.page_high), std::to_string(view.page_width), margins, view.page_rows,
            view.page_cols};
}

bool AcceptPageSetup(const PageSetupFields &fields)
{
    const int height = LeadingNumber(fields.height_text);
    const int width = LeadingNumber(fields.width_text);
    const PageMargins &m = fields.margins;
    if (height < smallest_page)
        return Refuse("Неверная высота страницы");
    if (width < smallest_page)
        return Refuse("Неверная ширина страницы");
    // A height of 50 with margins of 10 and 10 leaves 30 and passes; 11 and 10 leave 29 and are
    // refused.
    if (Inside(height, m.top, m.bottom) < smallest_inside)
        return Refuse("Неверные вертикальные отступы ");
    if (Inside(width, m.left, m.right) < smallest_inside)
        return Refuse("Неверные горизонтальные отступы ");
    return true;
}

void ApplyPageSetup(CVorlinView &view, PageMargins &margins, const PageSetupFields &fields)
{
    if (view.doc)
        view.doc->SetModifiedFlag();
    view.page_high = LeadingNumber(fields.height_text);
    view.page_width = LeadingNumber(fields.width_text);
    margins = fields.margins;
    view.page_rows = fields.page_rows;
    view.page_cols = fields.page_cols;
    view.Redraw();
}
