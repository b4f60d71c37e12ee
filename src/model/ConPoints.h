#pragma once

#include "platform/Types.h"

#include <vector>

class CBaseRect;
class CComposit;
class CConnector;

// A line's part of an undo record: where it ran and what it joined.
class CConPoints
{
public:
    CConnector *line = nullptr;
    std::vector<CPoint> points;
    CBaseRect *start_rect = nullptr;
    CBaseRect *end_rect = nullptr;
    CBaseRect *end_ref_to = nullptr;
    int start_ref_index = -1;
    std::vector<CComposit *> start_referrers;
    // Where an undone creation took the line out of the start box's list (a
    // ONEOF branch: its trunk's branches) and the end box's; -1 for none.
    int start_index = -1;
    int end_index = -1;
};
