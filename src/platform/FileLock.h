#pragma once

#include <string>

// An advisory lock on a file, held while the object lives. The kernel drops
// the lock when its process dies, so a lock that can be taken belongs to
// nobody alive. Locks of two objects conflict also within one process.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();

    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Opens the file (creating it) and takes the lock without waiting. False
    // when another holder has it or the file cannot be opened (Error()).
    bool TryLock(const std::string &path);
    // Creates a file of a name nobody has used in folder, prefix followed by
    // six random characters and suffix, and locks it.
    bool CreateUnique(const std::string &folder, const std::string &prefix, const std::string &suffix);
    // Gives the lock up; the file stays.
    void Release();

    bool Held() const { return fd_ >= 0; }
    const std::string &Path() const { return path_; }
    const std::string &Error() const { return error_; }

private:
    int fd_ = -1;
    std::string path_;
    std::string error_;
};
