#pragma once

#include <QSettings>
#include <QStringList>

// The most recently opened or saved documents, newest first, kept in the
// profile's "Recent File List" group as File1 ... File4.
class CRecentFileList
{
public:
    static constexpr int MAX_FILES = 4;

    CRecentFileList();

    QStringList Files() const { return files; }
    // Moves path to the front (adding it when new) and drops the oldest
    // beyond MAX_FILES. Paths are compared as absolute file paths.
    void Add(const QString &path);
    void Remove(const QString &path);

private:
    void Save();

    QSettings settings;
    QStringList files;
};
