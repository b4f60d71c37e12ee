/*
 * Compares every object's selected flag with its place in the band.
 */
#include "view/BandSelection.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"

void CBandSelection::Follow(CVorlinDoc &doc, const CRect &band, bool keep_others)
{
    for (CBaseRect *box : doc.boxes) {
        const bool inside = box->IsInsideRect(band.left, band.top, band.right, band.bottom);
        // Acting only on a difference keeps a repaint with an unchanged band from calling Select
        // or Deselect again for the boxes.
        if (inside && !box->selected)
            doc.Select(*box);
        else if (!inside && box->selected && !keep_others)
            doc.Deselect(*box);
    }
    for (CConnector *line : doc.lines)
        if (!line->selected && line->IsInsideRect(band.left, band.top, band.right, band.bottom))
            doc.Select(*line);
}
