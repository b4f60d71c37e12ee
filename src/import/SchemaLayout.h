#pragma once

#include "store/StoreProgress.h"

#include <string>
#include <vector>

class CBaseRect;
class CConnector;
class CVorlinDoc;
struct ImportReport;

// Spreads a freshly drawn schema over the page grid of the document's view
// (its page size and orientation stay; rows and columns grow as needed).
// Each page is grown from an inheritance tree outwards along the lines, as
// far as Graphviz's dot can place it inside the page; a line to another
// page goes through a page-reference pair. Dot places the boxes of a page
// (subtypes below supertypes) and routes the lines orthogonally around them;
// a ONEOF tree is drawn as a bus below its supertype.
class SchemaLayout
{
public:
    // False with error set when Graphviz cannot lay out.
    static bool Arrange(CVorlinDoc &doc, ImportReport &report, const StoreProgress &progress,
                        std::string &error);
};
