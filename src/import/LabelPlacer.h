#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class CBaseRect;
class CConnector;
class CNormal;

// Pins the attribute labels of one page beside their lines, each where it
// covers no box, no line and no label placed before it, inside the page.
class LabelPlacer
{
public:
    // page: the area the labels must stay in; boxes and lines: all of the page's.
    LabelPlacer(CRect page, const std::vector<CBaseRect *> &boxes, const std::vector<CConnector *> &lines);

    // At the preferred place when it is clear; else beside the piece of the
    // line nearest the box that owns the attribute where it can; else the
    // clear place nearest the line; else the place that covers least.
    void Place(CNormal &line, const CRect *preferred = nullptr);

private:
    // What the rectangle would cover: boxes weigh most, then labels, then lines.
    int Cover(const CRect &rect) const;

    CRect page_;
    std::vector<CRect> boxes_;
    std::vector<CRect> labels_;
    std::vector<CRect> segments_; // each piece of a line as a rectangle of no width
};
