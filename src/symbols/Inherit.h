#pragma once

#include "model/Connector.h"
#include "platform/QelTAggr.h"

// The EXPRESS-G inheritance relationship: a thick line from the supertype
// (start_rect) to the subtype (end_rect). A ONEOF tree is one trunk from the
// supertype to its first subtype and branches that start on a trunk point.
class CInherit : public CConnector
{
public:
    CInherit(CVorlinView *view, bool normal);

    // The thick line with its end circle, the ONEOF digit at a trunk's
    // branch point, and a branch's start put back on its trunk point.
    bool Draw(Surface &surface) override;
    void ShiftBranchStarts(int first_index, int delta) override;

    bool normal = false;          // part of a ONEOF tree (a trunk with branches, or a branch)
    CqelTAggr<CInherit> branches; // not owned, in creation order
    CInherit *parent = nullptr;   // the trunk of a branch; always a trunk, never a branch
    int start_point_index = 0;    // the trunk point this branch starts at

protected:
    bool StartsOnLine() const override { return parent != nullptr; }
    bool IsBranchStart(int index) const override;
};
