#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with all it
// holds by the destructor. mkdtemp makes the name unique, also between test
// programs that run at the same time.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::string &Path() const { return path_; }
    std::string File(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
