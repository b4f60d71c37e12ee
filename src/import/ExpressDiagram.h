#pragma once

#include "import/ExpressSchema.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CBaseRect;
class CConnector;
class CEntity;
class CInherit;
class CNormal;
class CVorlinDoc;
struct ImportReport;

// Draws a schema into an empty document with the symbols' own rules: an
// entity, defined type, SELECT or ENUMERATION box per declaration, in
// declaration order; attribute lines in declaration order with their
// positions and identifiers; inheritance lines, a ONEOF as a tree; a simple
// type box of its own beside each box that uses it. Where the boxes stand
// is the layout's business; here every box is at its default place.
// What the diagram cannot hold goes to the report with its line.
class ExpressDiagram
{
public:
    static void Build(const ExpressSchema &schema, CVorlinDoc &doc, ImportReport &report);

private:
    ExpressDiagram(const ExpressSchema &schema, CVorlinDoc &doc, ImportReport &report);

    std::set<std::string> EmptyConstructedTypes() const;
    void AddBoxes();
    // The entity box drawn under this name; null when the name is not an entity's.
    CEntity *EntityNamed(const std::string &name) const;
    // The box drawn for this declaration; null for a name declared twice.
    CEntity *EntityBox(const ExpressSchema::Entity &entity) const;
    void AddTypeLines(const ExpressSchema::Type &type);
    void AddAttributes(const ExpressSchema::Entity &entity);
    void AddInheritance(const ExpressSchema::Entity &entity);
    void GrowOneofTrees(const ExpressSchema::Entity &entity);
    int Descendants(const std::string &name);
    // The box of a domain: a declared box, or the owner's own simple type box;
    // null (reported) for a name from elsewhere.
    CBaseRect *DomainBox(CBaseRect &owner, const ExpressSchema::Domain &domain, int line,
                         const std::string &what);
    // In the document's list and the attached lists of both boxes.
    void Connect(CConnector &line, CBaseRect &from, CBaseRect &to);
    CNormal &Line(CBaseRect &from, CBaseRect &to);
    // The outermost aggregate level on the line; the inner levels, bounds
    // that are not numbers and widths are reported.
    void TakeDomain(CNormal &line, const ExpressSchema::Domain &domain, int line_number,
                    const std::string &what);
    void LeftOut(int line, const std::string &what);

    const ExpressSchema &schema_;
    CVorlinDoc &doc_;
    ImportReport &report_;
    std::map<std::string, CBaseRect *> boxes_;                      // by upper-case name
    std::map<std::pair<CBaseRect *, int>, CBaseRect *> simple_;     // by owner and simple type code
    std::map<std::pair<CEntity *, CEntity *>, CInherit *> inherit_; // by supertype and subtype
    std::map<const CBaseRect *, const void *> declared_by_;         // the declaration each box was drawn for
    std::map<std::string, int> descendants_;                        // by upper-case entity name
    std::vector<std::pair<int, std::string>> left_out_;             // by line, for the report
};
