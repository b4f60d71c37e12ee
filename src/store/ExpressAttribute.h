#pragma once

#include <string>

// An explicit attribute of an entity, inherited ones included.
struct ExpressAttribute
{
    std::string name;
    int type = -1; // index in ExpressDictionary::types
    bool optional = false;
    int declared_by = -1; // entity index of the entity that declares it
};
