#pragma once

#include <string>

// One row of the identifier list and of the search list.
struct CIdentType
{
    std::string name;
    int id = 0;
    // Identifier list: 1 entity, 0 attribute line. Search: the box's kind code.
    char kind = 0;
    int index = 0; // in the document's boxes (an entity, any box searched) or lines (an attribute line)
    int page = -1; // of the box, -1 off the sheet
};
