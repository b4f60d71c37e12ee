#pragma once

#include <string>

// Why the last load or save of the store failed. line and column count from 1;
// 0 when the failure has no place in a text (a file that cannot be opened).
struct StoreError
{
    std::string path;
    int line = 0;
    int column = 0;
    std::string reason;
    bool stopped = false; // the person asked the read to stop

    bool IsSet() const { return !reason.empty(); }
    // "path, строка 3, столбец 7: reason", the parts that are known.
    std::string Describe() const;
};
