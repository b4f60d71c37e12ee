#pragma once

#include "platform/Types.h"

#include <string>

// The room a text takes on one line in the default 3.5 mm Arial, a little
// generous: the layout runs without a surface that could measure it.
CSize EstimatedTextExtent(const std::string &text);
