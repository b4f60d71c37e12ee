/*
 * Turns the program's arguments into one CCommandLine value and derives the name of the file to
 * write. Parse goes through the arguments once from left to right and returns at the first error,
 * while rules about which options go together wait until the loop has seen them all. It opens no
 * file and does not check the format's name; CExportCommand::Run does both later.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>

namespace {

// Starts from a new value, so nothing parsed before the error reaches the caller.
CCommandLine Failed(std::string why)
{
    CCommandLine result;
    result.action = CCommandLine::Action::Error;
    result.error = std::move(why);
    return result;
}

} // namespace

CCommandLine CCommandLine::Parse(const std::vector<std::string> &args)
{
    CCommandLine result;
    // These record that an option was seen, which its value cannot always tell: --export accepts
    // an empty argument as its FORMAT.
    bool exporting = false;
    bool importing = false;
    bool has_schema = false;
    bool has_output = false;
    bool has_page = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Says only that another argument follows. An option takes it as it stands, leading dash
        // included: "-o -x" writes to a file named "-x".
        const bool has_value = i + 1 < args.size();
        // Answers at once and ignores the rest, but an error further left has already been
        // returned: "--bogus --help" fails.
        if (arg == "--version" || arg == "-v" || arg == "--help" || arg == "-h") {
            CCommandLine request;
            request.action = arg == "--version" || arg == "-v" ? Action::Version : Action::Help;
            return request;
        }
        if (arg == "--export") {
            if (exporting)
                return Failed("--export is given twice");
            if (!has_value)
                return Failed("--export needs a FORMAT");
            exporting = true;
            // Stepping over the value keeps the loop from reading it again as a document name.
            result.format = args[++i];
        } else if (arg == "--import") {
            if (importing)
                return Failed("--import is given twice");
            if (!has_value)
                return Failed("--import needs the schema SCHEMA.exp");
            // The schema and a plain argument share `file`, so "a.qelb --import b.exp" stops here
            // and the reverse order stops in the last branch.
            if (!result.file.empty())
                return Failed("only one file can be given, not \"" + result.file + "\" and \"" + args[i + 1] +
                              "\"");
            importing = true;
            result.file = args[++i];
        } else if (arg == "--schema") {
            // An empty value is refused because an empty schema already means the first one. The
            // order of the test matters: args[i + 1] exists only when has_value is true.
            if (!has_value || args[i + 1].empty())
                return Failed("--schema needs a schema NAME");
            if (has_schema)
                return Failed("--schema is given twice");
            has_schema = true;
            result.schema = args[++i];
        } else if (arg == "-o" || arg == "--output") {
            if (!has_value || args[i + 1].empty())
                return Failed(arg + " needs a file name");
            if (has_output)
                return Failed(arg + " is given twice");
            has_output = true;
            result.output = args[++i];
        } else if (arg == "--page") {
            if (!has_value)
                return Failed("--page needs a page number");
            const std::string &text = args[++i];
            int page = 0;
            // from_chars stops at the first character that is no digit: "2x" gives 2 with end at
            // the "x", which the next test refuses. A number too large for int sets status, and
            // "-3" or "0" fails the lower bound. Whether the sheet has that page is known only
            // once the document is open.
            const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), page);
            if (status != std::errc() || end != text.data() + text.size() || page < 1)
                return Failed("--page needs a page number from 1, not \"" + text + "\"");
            has_page = true;
            result.page = page;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here; it is taken as a file name.
            return Failed("unknown option " + arg);
        } else {
            if (!result.file.empty())
                return Failed("only one document can be given, not \"" + result.file + "\" and \"" + arg +
                              "\"");
            result.file = arg;
        }
    }
    // Checked after the loop so that options may come in any order, as in "-o out.svg --export svg
    // a.qelb".
    if (importing && exporting)
        return Failed("--import and --export cannot be given together");
    if (has_schema && !importing)
        return Failed("--schema belongs to --import");
    if (importing && has_page)
        return Failed("--page belongs to --export");
    // Returns before the next test, which would refuse the -o an import may have.
    if (importing) {
        result.action = Action::Import;
        return result;
    }
    if (!exporting && (has_output || has_page))
        return Failed("-o and --page belong to --export");
    if (exporting) {
        if (result.file.empty())
            return Failed("--export needs the document FILE.qelb");
        result.action = Action::Export;
    }
    // Without --export the action is still Edit, and an empty file is allowed.
    return result;
}

// The format list and exit statuses are written out by hand; keep them in step with
// CExportCommand::Formats and CCommandReport.
std::string CCommandLine::Usage()
{
    return "Usage:\n"
           "  vorlin [FILE.qelb]                                     edit a diagram\n"
           "  vorlin --export FORMAT FILE.qelb [-o OUT] [--page N]   write FILE in FORMAT without a window\n"
           "  vorlin --import SCHEMA.exp [--schema NAME] [-o OUT.qelb]   draw an EXPRESS schema on pages\n"
           "  vorlin --version | --help\n"
           "\n"
           "FORMAT is one of: qelb express dict html svg png pdf.\n"
           "OUT defaults to FILE with the format's extension; --page picks one page of svg, png or pdf.\n"
           "A dict export raises the schema version and saves FILE with it; the other formats leave\n"
           "FILE as it is.\n"
           "--import draws the schema NAME of SCHEMA.exp (the first one without --schema), lays it out on\n"
           "pages and saves it as OUT.qelb (SCHEMA.qelb without -o); the items of the schema a diagram\n"
           "cannot hold are named on stderr.\n"
           "\n"
           "Exit status: 0 written from the whole document; 1 nothing written (the reason is on stderr);\n"
           "2 a wrong command line; 3 written, but objects of the document were left out, on reading or\n"
           "from every page of a pdf, or items of the schema on import (each is named on stderr).\n";
}

// Replaces only the last extension: "plan.v2.qelb" with ".svg" gives "plan.v2.svg". A given output
// is returned as typed, with no extension added. A qelb export of "a.qelb" without -o yields the
// input itself, which CExportCommand::Run refuses.
std::string CCommandLine::OutputPath(const std::string &extension) const
{
    return output.empty() ? std::filesystem::path(file).replace_extension(extension).string() : output;
}
