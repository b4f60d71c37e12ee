#pragma once

#include <string>

// The fields of the schema name dialog.
struct ShemaNmFields
{
    std::string shema_name;
    int shema_ver = 0; // never negative
};
