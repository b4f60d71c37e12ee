#pragma once

#include "platform/Types.h"

#include <optional>
#include <vector>

class CBaseRect;
class CConnector;
class CVorlinDoc;
class Surface;

// The diagram objects one picture shows: the whole diagram for the picture
// exports, one page as the printer prints it, or the selection for the
// clipboard. Objects draw themselves at their sheet positions, in the
// drawing coordinates (x, -y).
class CDiagramPicture
{
public:
    // Every box, then every line, in list order.
    static CDiagramPicture Whole(const CVorlinDoc &doc);
    // The boxes whose page is page and the lines whose start and end boxes
    // are both on it: a line between pages is carried by page references.
    static CDiagramPicture Page(const CVorlinDoc &doc, int page);
    // The selected boxes, then the selected lines, in selection order,
    // drawn as if they were not selected.
    static CDiagramPicture Selection(const CVorlinDoc &doc);

    bool Empty() const { return boxes.empty() && lines.empty(); }

    // Boxes, then lines; each object is one group of the surface, named
    // after the box (lines have kinds only).
    void Draw(Surface &surface) const;
    // The sheet rectangle (document units, y down) Draw covers on a
    // surface that measures text like measure; nullopt for no drawing.
    std::optional<CRect> Bounds(Surface &measure, bool printing) const;

    // The group kind of an object's kind code: "entity", "attribute", ...
    static const char *KindName(char kind);

    std::vector<CBaseRect *> boxes;
    std::vector<CConnector *> lines;
    bool unselected = false;
};
