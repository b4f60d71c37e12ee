#pragma once

#include "model/BaseRect.h"

class CVorlinDoc;
class CVorlinView;
class Surface;

// A free comment on the sheet: its text (name) in its own font, with no
// frame unless selected. No line attaches to it; the exports leave it out.
class CNote : public CBaseRect
{
public:
    explicit CNote(CVorlinView *view);

    bool Draw(Surface &surface) override;
    bool EditProperties(CVorlinDoc &doc) override;

    CVorlinDoc *doc = nullptr;
};
