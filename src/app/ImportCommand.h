#pragma once

#include <iosfwd>

class CCommandLine;

// `vorlin --import SCHEMA.exp [--schema NAME] [-o OUT.qelb]`: draws the
// schema, lays it out on pages and saves the diagram, without a window.
// The counts and every item left out go to err; the exit status is
// CCommandReport's (3 when items were left out).
class CImportCommand
{
public:
    static int Run(const CCommandLine &command, std::ostream &err);
};
