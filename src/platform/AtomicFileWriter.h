#pragma once

#include <string>
#include <string_view>

// Writes a file so that its previous version survives any failure: the text
// goes to a temporary file beside the target, which is flushed to the disk
// and only then renamed over the target. Every write and the close are
// checked; a writer destroyed before Commit removes its temporary file.
class AtomicFileWriter
{
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();

    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // The whole file at once: Open, Write, Commit. False with the reason in
    // error.
    static bool WriteFile(const std::string &path, std::string_view data, std::string &error);

    bool Open(const std::string &path);
    bool Write(std::string_view data);
    bool Commit();
    void Discard();

    const std::string &Error() const { return error_; }

private:
    bool Fail(const std::string &what);

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    std::string error_;
};
