/*
 * Keeps recent document paths in memory and mirrors them to QSettings. The constructor reads the
 * stored entries; Add and Remove change the list and write it back at once through Save.
 */
#include "app/RecentFileList.h"

#include "app/QtProfile.h"

#include <QFileInfo>

namespace {

const QString GROUP = QStringLiteral("Recent File List");

QString Normalised(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

CRecentFileList::CRecentFileList()
    : settings(QString::fromLatin1(QtProfile::ORGANIZATION), QString::fromLatin1(QtProfile::APPLICATION))
{
    settings.beginGroup(GROUP);
    for (int i = 1; i <= MAX_FILES; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        // Blank and repeated entries are passed over, so a gap in the stored numbering closes up.
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    settings.endGroup();
}

void CRecentFileList::Add(const QString &path)
{
    const QString full = Normalised(path);
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > MAX_FILES)
        files.removeLast();
    Save();
}

void CRecentFileList::Remove(const QString &path)
{
    // The path as given is tried only when the absolute form matched nothing, since stored entries
    // are loaded unchanged.
    if (files.removeAll(Normalised(path)) > 0 || files.removeAll(path) > 0)
        Save();
}

void CRecentFileList::Save()
{
    settings.beginGroup(GROUP);
    // Clears the group first: when four files become three, the old File4 would otherwise survive.
    settings.remove(QString());
    for (int i = 0; i < files.size(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), files[i]);
    settings.endGroup();
    settings.sync();
}
