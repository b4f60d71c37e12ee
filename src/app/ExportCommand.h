#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CCommandLine;
class CVorlinDoc;
class CVorlinView;

// `vorlin --export FORMAT FILE.qelb [-o OUT] [--page N]`: opens the document
// without a window and writes it in one format.
//
// Each format is one row of Formats(), with a function that writes the
// opened document to `output` and returns false with `error` filled on
// failure.
class CExportCommand
{
public:
    struct Request
    {
        std::string output;
        int page = 0;        // 1-based; 0: every page
        int output_mode = 0; // the document's export mode of a text format
    };
    using Writer = bool (*)(CVorlinDoc &doc, CVorlinView &view, const Request &request, std::string &error);

    struct Format
    {
        const char *name;
        std::string extension; // with the dot
        bool paged;            // accepts --page
        Writer write;
        int output_mode = 0;  // the text exports: the mode their writer runs in
        bool printed = false; // every page as the printer prints: what no page shows is left out
    };

    static const std::vector<Format> &Formats();
    static const Format *Find(const std::string &name);

    // Runs the export and returns the process's exit status (CCommandReport:
    // 0 done, 1 nothing written, 2 a wrong command line, 3 written with
    // objects left out, each named); its messages go to err.
    static int Run(const CCommandLine &command, std::ostream &err);
};
