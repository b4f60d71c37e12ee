#pragma once

#include <string>
#include <vector>

// What the program was asked to do on its command line:
//   vorlin [FILE.qelb]
//   vorlin --export FORMAT FILE.qelb [-o OUT] [--page N]
//   vorlin --import SCHEMA.exp [--schema NAME] [-o OUT.qelb]
//   vorlin --version | --help
class CCommandLine
{
public:
    enum class Action
    {
        Edit,
        Export,
        Import,
        Version,
        Help,
        Error, // `error` says what is wrong
    };

    // args are the arguments after the program name.
    static CCommandLine Parse(const std::vector<std::string> &args);
    static std::string Usage();

    // The file an export or an import writes: `output`, else `file` with
    // the extension (".svg") in place of its own.
    std::string OutputPath(const std::string &extension) const;

    Action action = Action::Edit;
    std::string file;   // the document (the schema of an import); empty for a new one
    std::string schema; // the schema an import draws; empty: the first
    std::string format; // export format as typed
    std::string output; // export or import target; empty: beside the input
    int page = 0;       // 1-based page of a picture export; 0: every page
    std::string error;
};
