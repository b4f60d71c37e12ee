#pragma once

#include <string>

// The archive an export writes to: UTF-8 text gathered in memory, turned
// into Windows-1251 only at the file boundary (characters it cannot hold
// become '?').
class ExportArchive
{
public:
    void WriteString(const std::string &utf8) { text_ += utf8; }
    const std::string &Text() const { return text_; }
    void Clear() { text_.clear(); }

    // Writes a temporary file beside path and renames it over path, so a
    // failure leaves the previous file as it was. False with the reason in
    // error.
    bool SaveToFile(const std::string &path, std::string &error) const;

    // The file the text is meant for: the HTML frameset names its pages after it.
    std::string file_name;

private:
    std::string text_;
};
