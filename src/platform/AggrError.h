#pragma once

#include <string>

// Shows the pointer list's growth failure: the system's reason, the current
// count and the capacity that could not be had.
void ReportAggrGrowthFailure(const std::string &reason, int size, int max_size);
