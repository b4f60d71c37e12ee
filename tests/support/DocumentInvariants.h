#pragma once

#include <string>

class CVorlinDoc;

// What must hold of a document after every editing step, undo and redo:
// every object in exactly one owning list; attached lines, ONEOF branches,
// page-reference partners and ref_targets in step with each other; the
// positions and name lists; selections and records pointing only at
// objects that exist. Check gives one line per broken rule, empty when the
// document is sound, so that a test prints what went wrong.
class DocumentInvariants
{
public:
    static std::string Check(const CVorlinDoc &doc);
};
