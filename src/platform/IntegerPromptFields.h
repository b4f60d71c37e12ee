#pragma once

#include <string>

// Fields of the integer prompt: the caller sets all three before it opens;
// OK leaves the entered integer in value.
struct IntegerPromptFields
{
    std::string caption;
    std::string label;
    int value = 0;
};
