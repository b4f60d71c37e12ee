#pragma once

#include "model/BaseRect.h"

#include <string>
#include <vector>

class CVorlinDoc;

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
    bool EditEntity(CVorlinDoc &doc);
    bool EditDefinedType(CVorlinDoc &doc);
};
