#pragma once

#include "model/BaseRect.h"

#include <string>
#include <vector>

class CVorlinDoc;
class CVorlinView;
class Surface;

// A constructed type: an ENUMERATION with its items, or a SELECT whose
// alternatives are the boxes its attribute lines lead to. Both are drawn as
// a dashed rectangle with a dashed bar near the right end.
class CConstruct : public CBaseRect
{
public:
    // select: false builds an ENUMERATION, true a SELECT.
    CConstruct(CVorlinView *view, bool select);

    bool Draw(Surface &surface) override;
    bool EditProperties(CVorlinDoc &doc) override;

    int BarX() const { return Right() - size.cx / 10; }

    bool type = false; // false ENUMERATION, true SELECT
    std::vector<std::string> enum_list;
    CVorlinDoc *doc = nullptr;
};
