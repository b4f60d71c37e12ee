#include "symbols/NormalProperFields.h"

#include "model/NameRule.h"
#include "platform/UserInterface.h"
#include "symbols/Normal.h"

#include <algorithm>

NormalProperEnables NormalProperEnableRules(const NormalProperFields &fields)
{
    NormalProperEnables on;
    on.name = fields.is_name_on;
    on.der_string = fields.is_der_on;
    on.aggr_type = fields.aggregate;
    on.bound_low = fields.aggregate;
    on.is_bound_on = fields.aggregate;
    on.bound_hi = fields.aggregate && fields.is_bound_on;
    // Only an ARRAY may hold OPTIONAL elements; ARRAY and LIST may be UNIQUE.
    on.aggr_opt = fields.aggregate && fields.aggr_type == AGGR_ARRAY;
    on.unique = fields.aggregate && (fields.aggr_type == AGGR_ARRAY || fields.aggr_type == AGGR_LIST);
    return on;
}

bool AcceptNormalProper(NormalProperFields &fields)
{
    if (!CNameRule::CheckName(fields.name))
        return false;
    // The bounds are checked whenever an upper bound is given, aggregate or not.
    if (fields.is_bound_on && fields.bound_low >= fields.bound_hi) {
        AppUserInterface().MessageBox("Верхний предел меньше или равен нижнему", MB_OK);
        return false;
    }
    if (std::ranges::find(fields.attr_names, fields.name) != fields.attr_names.end()) {
        AppUserInterface().MessageBox("Атрибут с таким именем уже существует", MB_OK);
        return false;
    }
    fields.attr_names.push_back(fields.name);
    return true;
}
