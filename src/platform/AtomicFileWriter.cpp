/*
 * Replaces a file in one step: the data goes to a temporary file beside the target, which is then
 * renamed over it. Until that rename the old file stays untouched. Calls run Open, Write as often
 * as needed, then Commit; a failure or an early destruction removes the temporary file.
 */
#include "platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

bool AtomicFileWriter::Fail(const std::string &what)
{
    // errno is read before Discard, whose close and unlink may change it.
    error_ = what + ": " + std::strerror(errno);
    Discard();
    return false;
}

bool AtomicFileWriter::WriteFile(const std::string &path, std::string_view data, std::string &error)
{
    AtomicFileWriter file;
    if (file.Open(path) && file.Write(data) && file.Commit())
        return true;
    error = file.Error();
    return false;
}

bool AtomicFileWriter::Open(const std::string &path)
{
    Discard();
    error_.clear();
    target_ = path;
    // Saving through a symbolic link replaces the file it points to, not the link.
    struct stat info;
    bool exists = lstat(path.c_str(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        // realpath fails on a link whose target does not exist, so saving through such a link is
        // refused.
        if (!realpath(path.c_str(), resolved)) {
            error_ = "не удалось разрешить ссылку " + path + ": " + std::strerror(errno);
            return false;
        }
        target_ = resolved;
        // lstat described the link itself; the type check and the permissions below need the file
        // behind it.
        exists = stat(target_.c_str(), &info) == 0;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        error_ = path + " не является обычным файлом";
        return false;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    // The temporary file shares the target's folder because rename cannot cross file systems. For
    // /a/b.txt the pattern is /a/.b.txt.XXXXXX.
    std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." + base + ".XXXXXX";
    // mkostemp writes the chosen name over the X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = "не удалось создать временный файл в папке " + folder + ": " + std::strerror(errno);
        return false;
    }
    temporary_ = name.data();
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    mode_t mode = 0;
    if (exists) {
        mode = info.st_mode & 07777;
    } else {
        // umask can be read only by setting it, so the old value is put back at once. A mask of
        // 022 gives mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd_, mode) != 0)
        return Fail("не удалось задать права файла " + temporary_);
    return true;
}

bool AtomicFileWriter::Write(std::string_view data)
{
    if (fd_ < 0) {
        // An earlier failure keeps its own message, so the first cause is what gets reported.
        if (error_.empty())
            error_ = "файл не открыт для записи";
        return false;
    }
    while (!data.empty()) {
        const ssize_t written = write(fd_, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail("не удалось записать " + temporary_);
        }
        // write may take only part of the data: if 4 of 10 bytes went out, the loop continues with
        // the other 6.
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (fd_ < 0) {
        if (error_.empty())
            error_ = "файл не открыт для записи";
        return false;
    }
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (fsync(fd_) != 0)
        return Fail("не удалось сбросить на диск " + temporary_);
    const int fd = fd_;
    // Cleared before close, so that Discard does not close the same descriptor again if close
    // fails.
    fd_ = -1;
    if (close(fd) != 0)
        return Fail("не удалось закрыть " + temporary_);
    if (rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail("не удалось заменить " + target_);
    // The temporary name no longer exists, so Discard must have nothing left to unlink.
    temporary_.clear();
    // Make the rename itself durable; a folder that cannot be synced
    // (some file systems refuse) still holds the new, complete file.
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

// Can be called repeatedly: each part is skipped once released, and after a successful Commit it
// does nothing.
void AtomicFileWriter::Discard()
{
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}
