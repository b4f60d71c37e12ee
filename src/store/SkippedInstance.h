#pragma once

#include <cstdint>
#include <string>

// An instance of the file that the reader left out, so the person can be told
// before a later save drops it for good.
struct SkippedInstance
{
    int line = 0;
    std::uint32_t file_id = 0;
    std::string type_name; // as written in the file
    std::string reason;
};
