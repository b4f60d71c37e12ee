#include "app/ExportCommand.h"

#include "app/CommandLine.h"
#include "app/CommandReport.h"
#include "export/ExportCommands.h"
#include "model/VorlinDoc.h"
#include "qt/DiagramPrinter.h"
#include "qt/PictureWriter.h"
#include "view/PagePrinter.h"
#include "view/VorlinView.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A copy of the document in its own file format, written by the store.
bool WriteQelb(CVorlinDoc &doc, CVorlinView &, const CExportCommand::Request &request, std::string &error)
{
    if (doc.OnSaveDocument(request.output))
        return true;
    error = "the document could not be saved";
    return false;
}

// The text exports run as their menu commands do, without the file dialog;
// the DICT export raises the version and saves the document.
bool WriteText(CVorlinDoc &doc, CVorlinView &, const CExportCommand::Request &request, std::string &error)
{
    return ExportCommands::Export(doc, request.output_mode, request.output, error);
}

// The pictures draw the sheet, or one page as it is printed; the PDF file
// is what the printer prints.
bool WriteSvg(CVorlinDoc &, CVorlinView &view, const CExportCommand::Request &request, std::string &error)
{
    return CPictureWriter::WriteSvg(view, request.page, request.output, error);
}

bool WritePng(CVorlinDoc &, CVorlinView &view, const CExportCommand::Request &request, std::string &error)
{
    return CPictureWriter::WritePng(view, request.page, request.output, error);
}

bool WritePdf(CVorlinDoc &, CVorlinView &view, const CExportCommand::Request &request, std::string &error)
{
    return CDiagramPrinter::WritePdf(view, request.page, request.output, error);
}

CExportCommand::Format TextFormat(const char *name, int mode)
{
    return {name, std::string(".") + ExportCommands::Extension(mode), false, WriteText, mode};
}

bool SameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

} // namespace

const std::vector<CExportCommand::Format> &CExportCommand::Formats()
{
    static const std::vector<Format> formats = {
        {"qelb", ".qelb", false, WriteQelb},      TextFormat("express", OUTPUT_EXPRESS),
        TextFormat("dict", OUTPUT_DICT),          TextFormat("html", OUTPUT_HTML),
        {"svg", ".svg", true, WriteSvg},          {"png", ".png", true, WritePng},
        {"pdf", ".pdf", true, WritePdf, 0, true},
    };
    return formats;
}

const CExportCommand::Format *CExportCommand::Find(const std::string &name)
{
    for (const Format &format : Formats())
        if (name == format.name)
            return &format;
    return nullptr;
}

int CExportCommand::Run(const CCommandLine &command, std::ostream &err)
{
    CCommandReport report(err);
    const Format *format = Find(command.format);
    if (!format) {
        std::string known;
        for (const Format &each : Formats())
            known += std::string(" ") + each.name;
        return report.WrongUsage("unknown export format \"" + command.format +
                                 "\"; the formats are:" + known);
    }
    if (command.page != 0 && !format->paged)
        return report.WrongUsage("--page applies to svg, png and pdf only");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(command.file, ec))
        return report.Fail("cannot open " + command.file + ": no such file");
    Request request{command.OutputPath(format->extension), command.page, format->output_mode};
    if (SameFile(request.output, command.file))
        return report.Fail("the export would overwrite the document " + command.file +
                           "; choose another file with -o");

    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    std::vector<std::string> left_out;
    // A failed open has already said why, through the user interface.
    if (!doc.OnOpenDocument(command.file, {}, &left_out))
        return CCommandReport::failed;
    report.LeftOut(command.file, left_out);
    // The DICT export saves the document into its file, which would lose
    // for good what the open left out.
    if (format->output_mode == OUTPUT_DICT && report.HasLeftOut())
        return report.Fail("the DICT export saves " + command.file +
                           ", which would lose the objects left out; open and save it in the editor first");
    const int pages = CPagePrinter(view).PageCount();
    if (command.page > pages)
        return report.Fail("--page " + std::to_string(command.page) + " is beyond the sheet of " +
                           command.file + ", which has " + std::to_string(pages) +
                           (pages == 1 ? " page" : " pages"));
    std::string error;
    if (!format->write(doc, view, request, error))
        return report.Fail(std::string("export to ") + format->name + " failed: " + error);
    // One page is what was asked for; every page should hold every object.
    if (format->printed && command.page == 0)
        report.LeftOut(command.file, CPagePrinter(view).Unprinted());
    return report.Written();
}
