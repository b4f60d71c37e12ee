#pragma once

#include "model/BaseRect.h"

#include <string>
#include <vector>

class CVorlinDoc;
class Surface;

// The EXPRESS-G entity symbol, a solid rectangle with the entity's name;
// built with is_defined_type set it is the defined (user) type symbol, a
// dashed rectangle without identifier.
class CEntity : public CBaseRect
{
public:
    CEntity(CVorlinView *view, bool defined_type);

    bool Draw(Surface &surface) override;
    bool EditProperties(CVorlinDoc &doc) override;

    // The label as drawn: "(ABS)", the name, " / " and the description,
    // by the document's display options.
    std::string LabelText() const;
    // Breaks a label wider than width into lines joined by line feeds:
    // after the last blank, '_', '(' or ')' that still fitted, else before
    // the character that overflowed. When the first two characters already
    // fill the width, they alone are the result.
    static std::string WrapLabel(Surface &surface, const std::string &label, int width);

    bool abstract = false;
    int is_defined_type = 0;
    int inherit_max = 0; // inheritance lines ending here carry my_pos 0 .. inherit_max - 1
    int normal_max = 0;  // attribute lines starting here carry my_pos 0 .. normal_max - 1
    int id = 0;
    std::string description;
    std::string api_var;
    std::string prefix;
    std::vector<std::string> attr_names; // names of the lines drawn from here, for "Name%d"
    int attr_counter = 0;
    std::string group;
    CVorlinDoc *doc = nullptr;

private:
    void DrawLabel(Surface &surface);
    bool EditEntity(CVorlinDoc &doc);
    bool EditDefinedType(CVorlinDoc &doc);
};
