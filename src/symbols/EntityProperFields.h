#pragma once

#include <string>
#include <vector>

class CEntity;

// Modes of the entity dialog's order list.
constexpr int ORDER_PARENTS = 0;
constexpr int ORDER_ATTRIBUTES = 1;

// The fields of the entity dialog "Свойства".
struct EntityProperFields
{
    std::string name;
    std::vector<std::string> used_names; // the names the new name must not take
    bool abstract = false;
    int id = 0; // shown only
    std::string description;
    std::string api_var;
    std::string prefix;
    std::vector<std::string> groups; // the document's groups, in order
    std::string group;               // the group chosen; empty for none
    int order_mode = ORDER_ATTRIBUTES;
    const CEntity *entity = nullptr; // source of the order list
};

// The entries of the order list: the attribute names by their position, or
// the supertype names by theirs. Positions without a line are skipped.
std::vector<std::string> EntityOrderList(const CEntity &entity, int mode);

// The checks of OK: the name rule, then a name already taken. On success
// the name is appended to used_names and true is returned; otherwise the
// person has been told why and the dialog stays open.
bool AcceptEntityProper(EntityProperFields &fields);
