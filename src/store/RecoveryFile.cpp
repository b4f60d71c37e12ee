/*
 * Turns the facts about a recovery copy into a small text record, reads such a record back, and
 * deletes the copy with the files beside it. RecordText and ReadRecord share the title and key
 * constants and have to change together, since the reader takes only the writer's layout.
 */
#include "store/RecoveryFile.h"

#include <unistd.h>

#include <sstream>

namespace {

constexpr std::string_view record_title = "Vorlin++ recovery 1\n";
constexpr std::string_view original_key = "original ";

} // namespace

std::string CRecoveryFile::RecordText(const std::string &original, const std::optional<FileStamp> &stamp)
{
    std::ostringstream text;
    text << record_title << "stamp";
    if (stamp)
        text << ' ' << stamp->device << ' ' << stamp->inode << ' ' << stamp->size << ' '
             << stamp->modified_seconds << ' ' << stamp->modified_nanoseconds;
    else
        text << " -";
    // The path comes last and runs to the end: a file name may hold a line break.
    text << '\n' << original_key << original;
    return text.str();
}

bool CRecoveryFile::ReadRecord(const std::string &text)
{
    if (!text.starts_with(record_title))
        return false;
    // The title ends in its own line break, so the search starts past it.
    const std::size_t stamp_end = text.find('\n', record_title.size());
    if (stamp_end == std::string::npos || text.compare(stamp_end + 1, original_key.size(), original_key) != 0)
        return false;
    std::istringstream stamp_line(text.substr(record_title.size(), stamp_end - record_title.size()));
    std::string key;
    // Read as text, because a lone - here stands for no stamp; otherwise it is the device number,
    // parsed below.
    std::string first;
    stamp_line >> key >> first;
    if (key != "stamp")
        return false;
    std::optional<FileStamp> stamp;
    if (first != "-") {
        FileStamp read;
        std::istringstream numbers(first);
        numbers >> read.device;
        stamp_line >> read.inode >> read.size >> read.modified_seconds >> read.modified_nanoseconds;
        if (numbers.fail() || stamp_line.fail())
            return false;
        stamp = read;
    }
    // The fields change only after the checks, so a rejected record leaves the object as it was.
    original = text.substr(stamp_end + 1 + original_key.size());
    original_stamp = stamp;
    return true;
}

void CRecoveryFile::Discard()
{
    unlink(copy_path.c_str());
    unlink(record_path.c_str());
    // The lock file goes while we hold it: nobody can take it in between.
    if (lock.Held())
        unlink(lock.Path().c_str());
    lock.Release();
}
