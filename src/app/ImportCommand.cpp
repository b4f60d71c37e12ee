/*
 * Runs the import as a chain of checks: the schema must exist, the output must be another file,
 * then a fresh document is filled and saved, and a failed step ends the run before the counts are
 * printed.
 */
#include "app/ImportCommand.h"

#include "app/CommandLine.h"
#include "app/CommandReport.h"
#include "import/ExpressImport.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <filesystem>
#include <ostream>

int CImportCommand::Run(const CCommandLine &command, std::ostream &err)
{
    CCommandReport report(err);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(command.file, ec))
        return report.Fail("cannot open " + command.file + ": no such file");
    const std::string output = command.OutputPath(".qelb");
    // Compares the files themselves, so a link or another spelling of the path is caught too. With
    // ec, an output that does not exist yet gives false instead of an exception.
    if (std::filesystem::equivalent(output, command.file, ec))
        return report.Fail("the import would overwrite the schema " + command.file +
                           "; choose another file with -o");
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    const ExpressImport::Result result = ExpressImport::RunFile(command.file, command.schema, doc);
    if (!result.done)
        return report.Fail(command.file + ": " + result.error);
    // A failed save has already said why, through the user interface.
    if (!doc.OnSaveDocument(output))
        return CCommandReport::failed;
    err << "vorlin: " << command.file << ": " << result.report.Summary() << '\n';
    report.LeftOut(command.file, result.report.left_out);
    return report.Written();
}
