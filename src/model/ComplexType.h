#pragma once

#include <string>
#include <vector>

class CqelInstance;

// A DICT complex type: an identifier and the entity names it combines.
struct CComplexType
{
    int id = 0;
    std::vector<std::string> comp_list;
    CqelInstance *instance = nullptr;
};
