#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a file is on disk at one moment: which file (device and inode, so a
// file replaced by a rename differs) with which size and modification time
// (nanoseconds). Another program that writes the file changes at least one.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;

    // Nothing when there is no such file.
    static std::optional<FileStamp> Of(const std::string &path);

    bool operator==(const FileStamp &) const = default;
};
