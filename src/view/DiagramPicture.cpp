/*
 * Collects pointers to a document's boxes and connectors into a picture and plays them onto a
 * surface. Whole, Page and Selection each fill the two lists by a different rule; Draw then walks
 * them, and Bounds runs the same Draw against a measuring surface. The lists hold bare pointers
 * into the document, so a picture must not outlive the objects it shows.
 */
#include "view/DiagramPicture.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "platform/BoundsSurface.h"

#include <string>

namespace {

// Boxes whose name is what a reader looks them up by; notes, page
// references and boxes without a name are named after their kind.
bool NamedByName(char kind)
{
    return kind == 'a' || kind == 'd' || kind == 's' || kind == 'c';
}

// Draws one object with its selected flag cleared for the drawing when
// asked to, and put back after.
template <typename Object> void DrawObject(Surface &surface, Object &object, bool unselected)
{
    const bool selected = object.selected;
    if (unselected)
        object.selected = false;
    object.Draw(surface);
    object.selected = selected;
}

} // namespace

const char *CDiagramPicture::KindName(char kind)
{
    switch (kind) {
    case 'a':
        return "entity";
    case 'd':
        return "defined-type";
    case 's':
        return "simple-type";
    case 'c':
        return "constructed-type";
    case 'm':
        return "page-reference";
    case 'n':
        return "note";
    case 'N':
        return "attribute";
    case 'I':
        return "inheritance";
    default:
        return "object";
    }
}

CDiagramPicture CDiagramPicture::Whole(const CVorlinDoc &doc)
{
    CDiagramPicture picture;
    picture.boxes.assign(doc.boxes.begin(), doc.boxes.end());
    picture.lines.assign(doc.lines.begin(), doc.lines.end());
    return picture;
}

CDiagramPicture CDiagramPicture::Page(const CVorlinDoc &doc, int page)
{
    CDiagramPicture picture;
    for (CBaseRect *box : doc.boxes)
        if (box->PageNumber() == page)
            picture.boxes.push_back(box);
    // A connector may lack a box at either end, so both pointers are tested before their pages are
    // read; one with a missing end belongs to no page.
    for (CConnector *line : doc.lines)
        if (line->start_rect && line->end_rect && line->start_rect->PageNumber() == page &&
            line->end_rect->PageNumber() == page)
            picture.lines.push_back(line);
    return picture;
}

CDiagramPicture CDiagramPicture::Selection(const CVorlinDoc &doc)
{
    CDiagramPicture picture;
    picture.boxes = doc.selected_boxes;
    picture.lines = doc.selected_lines;
    picture.unselected = true;
    return picture;
}

void CDiagramPicture::Draw(Surface &surface) const
{
    for (CBaseRect *box : boxes) {
        // A nameless entity gets "entity" both as its kind and as its group name, so the group
        // name is not empty for a box.
        const bool by_name = NamedByName(box->kind) && !box->name.empty();
        surface.BeginGroup(KindName(box->kind), by_name ? box->name : KindName(box->kind));
        DrawObject(surface, *box, unselected);
        surface.EndGroup();
    }
    for (CConnector *line : lines) {
        surface.BeginGroup(KindName(line->kind), std::string());
        DrawObject(surface, *line, unselected);
        surface.EndGroup();
    }
}

std::optional<CRect> CDiagramPicture::Bounds(Surface &measure, bool printing) const
{
    // The extent comes from really drawing into bounds, so it follows whatever the objects' own
    // Draw does and no separate size rule has to be kept in step.
    BoundsSurface bounds(measure, printing);
    Draw(bounds);
    return bounds.Bounds();
}
