#pragma once

#include "platform/Types.h"

#include <vector>

class CBaseRect;
class CConnector;

// Draws the attribute lines that run side by side between the same two
// boxes, one above the other, as a comb in a room kept between them: half
// of the lines turn left, half right, each onto a track of its own with its
// label just above it, then down a lane into the lower box, the tracks
// nested so that no two lines cross and no line crosses a label.
class BundleRouter
{
public:
    struct Strand
    {
        CConnector *line = nullptr;
        CSize label{}; // the size of its label
        CRect placed;  // out: where its label goes
    };

    enum class Entry
    {
        sides, // lanes beside the lower box come into its sides
        top,   // every lane turns onto a track below the room and drops onto the box
    };

    // The room the strands need below an upper box of the given width.
    static CSize Room(int upper_width, const std::vector<Strand> &strands);
    // False, changing nothing, unless the room lies between the boxes and holds the comb.
    static bool Route(const CBaseRect &upper, const CBaseRect &lower, const CRect &room, Entry entry,
                      std::vector<Strand> &strands);
};
