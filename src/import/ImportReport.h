#pragma once

#include <string>
#include <vector>

// What an import drew, and every item of the schema it left out, one line
// each: "строка N: what".
struct ImportReport
{
    int entities = 0;
    int defined_types = 0;
    int selects = 0;
    int enumerations = 0;
    int simple_types = 0;
    int attributes = 0;
    int inheritances = 0;
    int page_references = 0; // pairs: an arriving side and its target
    int pages = 0;
    std::vector<std::string> left_out;

    // The counts as the report dialog and the command line say them.
    std::string Summary() const;
};
