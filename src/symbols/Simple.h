#pragma once

#include "model/BaseRect.h"

#include <string>

class CVorlinDoc;
class CVorlinView;
class Surface;

// Simple type codes; the box's name is always the keyword of its code.
constexpr int SIMPLE_BINARY = 0;
constexpr int SIMPLE_BOOLEAN = 1;
constexpr int SIMPLE_LOGICAL = 2;
constexpr int SIMPLE_STRING = 3;
constexpr int SIMPLE_NUMBER = 4;
constexpr int SIMPLE_INTEGER = 5;
constexpr int SIMPLE_REAL = 6;
constexpr int SIMPLE_INTEGRATEDBIN = 7;
constexpr int SIMPLE_TYPE_COUNT = 8;

// A simple data type: a solid rectangle with a second vertical bar near its
// right end and the type's keyword inside.
class CSimple : public CBaseRect
{
public:
    CSimple(CVorlinView *view, int type);

    bool Draw(Surface &surface) override;
    bool EditProperties(CVorlinDoc &doc) override;

    // The keyword of a code, empty for a code outside 0 .. 7.
    static std::string Keyword(int type);
    // x of the inner bar, a tenth of the width left of the right edge.
    int BarX() const { return Right() - size.cx / 10; }

    int type = SIMPLE_BINARY;
    CVorlinDoc *doc = nullptr;
};
