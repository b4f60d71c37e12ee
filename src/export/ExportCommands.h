#pragma once

#include <string>

class CVorlinDoc;

// The export commands of the File menu and of the command line. Each
// writes one format of the document: 1 DICT, 2 HTML, 3 EXPRESS (the
// output_mode values).
class ExportCommands
{
public:
    // "Файл Express", "Файл DICT", "Файл HTML": asks for the file, then
    // exports as Export does and shows what went wrong. False on cancel or
    // failure.
    static bool Run(CVorlinDoc &doc, int mode);

    // The export into path without asking. A DICT export raises the schema
    // version first and saves the document to its own file afterwards,
    // also when the export failed, so that the version stays spent.
    // False with the reason in error when the export was not written; an
    // export onto the document's own file is refused before anything changes.
    static bool Export(CVorlinDoc &doc, int mode, const std::string &path, std::string &error);

    // Writes the text of the mode into path, and for HTML its two pages.
    static bool Write(CVorlinDoc &doc, int mode, const std::string &path, std::string &error);

    // The file name the save dialog proposes: the document's path with the
    // format's extension; for a document without a file, the schema name
    // (or "schema") with it.
    static std::string InitialName(const CVorlinDoc &doc, int mode);
    static const char *Extension(int mode); // without the dot

    // "Загрузить эталлонный DICT", "Показать потеряные элементы в DICT".
    static void ShowPreviousVersionNote();
};
