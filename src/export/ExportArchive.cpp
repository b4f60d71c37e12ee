#include "export/ExportArchive.h"

#include "platform/TextCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

std::string Reason(int error_number)
{
    return std::strerror(error_number);
}

// A new file beside path that no one else is writing; null when none can be
// made.
std::FILE *CreateTemporary(const std::string &path, std::string &temporary, int &error_number)
{
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path + ".tmp" + std::to_string(random() % 1000000);
        // "x": fail rather than reuse a file that already exists.
        if (std::FILE *file = std::fopen(temporary.c_str(), "wbx"))
            return file;
        error_number = errno;
        if (error_number != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

bool ExportArchive::SaveToFile(const std::string &path, std::string &error) const
{
    const std::string bytes = Utf8ToCp1251(text_);
    std::string temporary;
    int error_number = 0;
    std::FILE *file = CreateTemporary(path, temporary, error_number);
    if (!file) {
        error = "Не удалось создать файл " + path + ": " + Reason(error_number);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    error_number = written ? 0 : errno;
    // A full disk may show only when the buffer is flushed on closing.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error_number = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        error = "Не удалось записать файл " + path + ": " + Reason(error_number);
        return false;
    }
    std::error_code rename_error;
    std::filesystem::rename(temporary, path, rename_error);
    if (rename_error) {
        std::remove(temporary.c_str());
        error = "Не удалось записать файл " + path + ": " + rename_error.message();
        return false;
    }
    return true;
}
