#pragma once

#include "store/QelStepData.h"
#include "support/TemporaryFolder.h"

#include <string>
#include <string_view>

// The dictionary the program ships, read from the source tree.
std::string ShippedDictionary();

// A store with the shipped dictionary loaded.
void LoadShipped(CqelStepData &store);

// An exchange file of the shipped schema around the given DATA lines.
std::string ExchangeFile(std::string_view data_lines);

std::string ReadText(const std::string &path);
void WriteText(const std::string &path, std::string_view text);
