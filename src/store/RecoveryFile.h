#pragma once

#include "platform/FileLock.h"
#include "platform/FileStamp.h"

#include <cstdint>
#include <optional>
#include <string>

// A recovery copy that an editor left behind when it ended without saving
// or dropping its changes, with the record of what the document was. The
// editor that found it holds its lock, so no other editor offers it too.
class CRecoveryFile
{
public:
    // The record beside a copy: the document's file (empty for a document
    // never saved) and that file as the editor last read or wrote it.
    static std::string RecordText(const std::string &original, const std::optional<FileStamp> &stamp);
    // Fills original and original_stamp; false for a text RecordText did
    // not write.
    bool ReadRecord(const std::string &text);

    // Deletes the copy, its record and its lock file.
    void Discard();

    std::string copy_path;
    std::string record_path;
    std::string original;
    std::optional<FileStamp> original_stamp;
    std::int64_t written = 0; // when the copy was written, seconds since 1970 (UTC)
    FileLock lock;
};
