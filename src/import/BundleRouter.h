#pragma once

#include "platform/Types.h"

#include <vector>

class CBaseRect;
class CConnector;

// Draws the attribute lines that run side by side between the same two
// boxes, one above the other, as a fan: each leaves the upper box, turns
// onto a track of its own, runs down the lane beside its label's room and
// comes into the lower box, the tracks nested so that no two lines cross.
class BundleRouter
{
public:
    struct Strand
    {
        CConnector *line = nullptr;
        int lane = 0;  // x of the lane
        CRect label{}; // where its label goes, right of the lane
    };

    // False, changing nothing, unless every label lies between the boxes.
    static bool Route(const CBaseRect &upper, const CBaseRect &lower, std::vector<Strand> strands);
};
