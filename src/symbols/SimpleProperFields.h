#pragma once

// The simple type dialog: the selected entry of the keyword list is the code.
struct SimpleProperFields
{
    int type = 0;
};
