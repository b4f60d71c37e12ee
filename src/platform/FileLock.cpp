#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// A holder that deleted the file between our open and our lock leaves us
// locking a file nobody can find any more.
bool StillAt(int fd, const std::string &path)
{
    struct stat held;
    struct stat named;
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

FileLock::~FileLock()
{
    Release();
}

FileLock::FileLock(FileLock &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), error_(std::move(other.error_))
{
}

FileLock &FileLock::operator=(FileLock &&other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool FileLock::TryLock(const std::string &path)
{
    Release();
    error_.clear();
    path_ = path;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = "не удалось открыть " + path + ": " + std::strerror(errno);
        return false;
    }
    // flock, not fcntl: a POSIX record lock would vanish when any other
    // descriptor of the file in this process is closed.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK ? path + " занят другой программой"
                                      : "не удалось заблокировать " + path + ": " + std::strerror(errno);
        close(fd);
        return false;
    }
    if (!StillAt(fd, path)) {
        error_ = path + " удалён другой программой";
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool FileLock::CreateUnique(const std::string &folder, const std::string &prefix, const std::string &suffix)
{
    Release();
    error_.clear();
    const std::string pattern = folder + "/" + prefix + "XXXXXX" + suffix;
    // Between creating the file and locking it, another program may take
    // it for a dead one's and delete it; then a new name is drawn.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
        if (fd < 0) {
            error_ = "не удалось создать файл в папке " + folder + ": " + std::strerror(errno);
            return false;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAt(fd, name.data())) {
            fd_ = fd;
            path_ = name.data();
            return true;
        }
        close(fd);
    }
    error_ = "не удалось заблокировать файл в папке " + folder;
    return false;
}

void FileLock::Release()
{
    if (fd_ >= 0) {
        close(fd_); // closing the only descriptor drops the lock
        fd_ = -1;
    }
}
