#pragma once

#include "import/ImportReport.h"
#include "store/StoreProgress.h"

#include <string>
#include <string_view>

class CVorlinDoc;

// An EXPRESS text as a finished diagram: the schema named (the first one
// when the name is empty) is read, drawn and laid out on pages into the
// document, which is emptied first. On failure (a syntax error, no such
// schema) the document is left as it was.
class ExpressImport
{
public:
    struct Result
    {
        bool done = false;
        std::string error; // set when not done
        ImportReport report;
    };

    static Result Run(std::string_view text, const std::string &schema_name, CVorlinDoc &doc,
                      const StoreProgress &progress = {});
    // The same for a file, read whole.
    static Result RunFile(const std::string &path, const std::string &schema_name, CVorlinDoc &doc,
                          const StoreProgress &progress = {});
};
