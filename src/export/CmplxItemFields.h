#pragma once

#include <string>
#include <vector>

// Fields of the dialog that puts a complex type together from entities.
struct CmplxItemFields
{
    std::vector<std::string> available;  // entity names, in the document's box order
    std::vector<std::string> components; // the complex type, in order; names may repeat
    bool max_id_enabled = false;         // only a new complex type may take the next identifier
    bool max_id = false;

    // Both refuse an index outside their list.
    bool Append(int available_index);
    bool Remove(int component_index);
};
