#pragma once

#include "model/BaseRect.h"
#include "platform/QelTAggr.h"

#include <string>

class CVorlinDoc;
class CVorlinView;
class Surface;

// A page reference: a rounded box that carries a relationship to another page.
// The arriving side points to its partner (ref_to); the target side, where
// the continued line leaves, lists the arriving sides that point to it.
class CComposit : public CBaseRect
{
public:
    // target: 1 for the target side, 0 for the arriving side.
    CComposit(CVorlinView *view, int target);

    bool Draw(Surface &surface) override;
    bool EditProperties(CVorlinDoc &doc) override;

    // The text drawn inside: page and reference number of the counterpart,
    // empty while the box has no line.
    std::string Text() const;

    CComposit *ref_to = nullptr;    // not owned
    CqelTAggr<CComposit> refs_from; // not owned
    CVorlinDoc *doc = nullptr;
};
