#pragma once

#include <string>
#include <vector>

// The fields of the attribute line dialog "Настройки связи".
struct NormalProperFields
{
    std::string name;
    bool is_name_on = false;
    int id = 0; // shown only, never stored back
    std::string description;
    std::string api_var;
    bool optional_rel = false;
    bool aggregate = false; // "Агрегативная": the negation of the line's is_aggr
    bool is_der_on = false;
    std::string der_string;
    int aggr_type = 0; // AGGR_ARRAY .. AGGR_SET of Normal.h
    int bound_low = 1;
    int bound_hi = 1;
    bool is_bound_on = false;
    bool aggr_opt = false;
    bool unique = false;
    std::vector<std::string> attr_names; // the names the new name must not take
};

// Which controls the dialog enables for the current fields.
struct NormalProperEnables
{
    bool name = false;
    bool der_string = false;
    bool aggr_type = false;
    bool bound_low = false;
    bool bound_hi = false;
    bool is_bound_on = false;
    bool aggr_opt = false;
    bool unique = false;
};

NormalProperEnables NormalProperEnableRules(const NormalProperFields &fields);

// The checks of OK in order: the name rule, the bounds, a name already
// taken. On success the name is appended to attr_names and true is
// returned; otherwise the person has been told why.
bool AcceptNormalProper(NormalProperFields &fields);
