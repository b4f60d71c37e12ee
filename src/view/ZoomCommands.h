#pragma once

class CVorlinView;

// The zoom commands of the main toolbar. Each ends the current tool first.
class CZoomCommands
{
public:
    static void Register(CVorlinView &view);

    // "Все объекты": fits the boxes' bounding rectangle (the whole scroll
    // range when there are none), widened by 1 mm left, right and below and
    // reaching up to the sheet's top edge.
    static void ZoomToAllObjects(CVorlinView &view);
};
