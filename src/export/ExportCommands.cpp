#include "export/ExportCommands.h"

#include "export/ExportArchive.h"
#include "export/HtmlWriter.h"
#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "platform/UserInterface.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

struct Format
{
    const char *extension; // without the dot
    const char *filter;    // the save dialog's own entry
};

// By output_mode; an unknown mode is taken as EXPRESS.
const Format &FormatOf(int mode)
{
    static const Format dict{"dict", "Файл DICT (*.dict)"};
    static const Format html{"html", "Файл HTML (*.html)"};
    static const Format express{"exp", "Файл Express (*.exp)"};
    return mode == OUTPUT_DICT ? dict : mode == OUTPUT_HTML ? html : express;
}

} // namespace

const char *ExportCommands::Extension(int mode)
{
    return FormatOf(mode).extension;
}

std::string ExportCommands::InitialName(const CVorlinDoc &doc, int mode)
{
    const std::string extension = std::string(".") + Extension(mode);
    if (!doc.path_name.empty())
        return std::filesystem::path(doc.path_name).replace_extension(extension).string();
    // A new document: its schema name, which names a file, never a folder.
    std::string name = doc.shema_name.empty() ? std::string("schema") : doc.shema_name;
    std::replace(name.begin(), name.end(), '/', '_');
    return name + extension;
}

bool ExportCommands::Run(CVorlinDoc &doc, int mode)
{
    UserInterface &ui = AppUserInterface();
    const Format &format = FormatOf(mode);
    const std::optional<std::string> path =
        ui.ChooseSaveFile(InitialName(doc, mode),
                          {{format.filter, std::string("*.") + format.extension}, {"Все файлы (*.*)", "*.*"}},
                          format.extension);
    if (!path)
        return false;
    std::string error;
    if (!Export(doc, mode, *path, error)) {
        ui.MessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool ExportCommands::Export(CVorlinDoc &doc, int mode, const std::string &path, std::string &error)
{
    // The text would replace the diagram on disk (a DICT export would then
    // lose its own text to the save that follows).
    std::error_code ignored;
    if (!doc.path_name.empty() && std::filesystem::equivalent(path, doc.path_name, ignored)) {
        error = "Файл документа нельзя заменить экспортом. Выберите другое имя файла.";
        return false;
    }
    if (mode == OUTPUT_DICT)
        ++doc.shema_ver;
    const bool written = Write(doc, mode, path, error);
    // A document without a file of its own keeps the version in memory only.
    if (mode == OUTPUT_DICT && !doc.path_name.empty())
        doc.OnSaveDocument(doc.path_name);
    return written;
}

bool ExportCommands::Write(CVorlinDoc &doc, int mode, const std::string &path, std::string &error)
{
    if (mode == OUTPUT_HTML && !HtmlWriter::WritePages(doc, path, error)) {
        // The message the command has always given, then which page and why.
        error = "Немогу открыть файл\n" + error;
        return false;
    }
    ExportArchive archive;
    archive.file_name = path;
    doc.output_mode = mode;
    doc.Serialize(archive);
    return archive.SaveToFile(path, error);
}

void ExportCommands::ShowPreviousVersionNote()
{
    AppUserInterface().MessageBox("Смотри предыдущую версию");
}
