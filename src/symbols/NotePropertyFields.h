#pragma once

#include <string>

// The note dialog: the text, taken as typed.
struct NotePropertyFields
{
    std::string text;
};
