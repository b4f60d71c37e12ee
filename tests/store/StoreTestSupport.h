#pragma once

#include "store/QelStepData.h"

#include <string>
#include <string_view>

// The dictionary the program ships, read from the source tree.
std::string ShippedDictionary();

// A store with the shipped dictionary loaded.
void LoadShipped(CqelStepData &store);

// An exchange file of the shipped schema around the given DATA lines.
std::string ExchangeFile(std::string_view data_lines);

// A fresh folder under the system's temporary folder, removed by its destructor.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::string &Path() const { return path_; }
    std::string File(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadText(const std::string &path);
void WriteText(const std::string &path, std::string_view text);
