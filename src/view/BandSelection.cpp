/*
 * Brings the selection in line with a rubber band by testing the document's boxes and lines
 * against it. A selected flag and its list entry change together, and checking the flag first
 * keeps repeated calls from listing an object twice.
 */
#include "view/BandSelection.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"

#include <algorithm>

void CBandSelection::Follow(CVorlinDoc &doc, const CRect &band, bool keep_others)
{
    for (CBaseRect *box : doc.boxes) {
        const bool inside = box->IsInsideRect(band.left, band.top, band.right, band.bottom);
        if (inside && !box->selected) {
            box->selected = true;
            doc.selected_boxes.push_back(box);
            doc.current_box = box;
        } else if (!inside && box->selected && !keep_others) {
            box->selected = false;
            std::erase(doc.selected_boxes, box);
            // Read after the erase, so the box just dropped cannot stay current.
            doc.current_box = doc.selected_boxes.empty() ? nullptr : doc.selected_boxes.back();
        }
    }
    for (CConnector *line : doc.lines)
        if (!line->selected && line->IsInsideRect(band.left, band.top, band.right, band.bottom)) {
            line->selected = true;
            doc.selected_lines.push_back(line);
        }
}
