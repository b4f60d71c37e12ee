#pragma once

class CConnector;
class Surface;

// The grips of a line's nodes: a square around every point, reaching the
// pick tolerance each way, drawn with a 1-pixel pen in the line's colour
// and the surface's current brush. Drawn only for a line selected alone,
// and never on a printer.
void DrawNodeHandles(Surface &surface, const CConnector &line);
