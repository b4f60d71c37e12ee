#pragma once

class CVorlinDoc;
class CVorlinView;

// Adds count entities to doc, each with its own simple type to its right and
// an attribute line between them: three objects and ten file instances each.
void AddLargeDocument(CVorlinDoc &doc, CVorlinView &view, int count);
