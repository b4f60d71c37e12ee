/*
 * Converts the gathered text and writes it in three steps, where the first failure skips the rest
 * and supplies the reason.
 */
#include "export/ExportArchive.h"

#include "platform/AtomicFileWriter.h"
#include "platform/TextCodec.h"

bool ExportArchive::SaveToFile(const std::string &path, std::string &error) const
{
    AtomicFileWriter file;
    if (!file.Open(path) || !file.Write(Utf8ToCp1251(text_)) || !file.Commit()) {
        error = "Не удалось записать файл " + path + ": " + file.Error();
        return false;
    }
    return true;
}
