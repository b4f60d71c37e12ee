#pragma once

// The application object: profile, command line, main window.
class CVorlinApp
{
public:
    static int Run(int argc, char *argv[]);
};
