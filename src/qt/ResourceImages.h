#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

// The editor's own icons and cursors, drawn as SVG in the resources:
// ":/icons/<name>.svg" (named after the QAction of the command) and
// ":/cursors/<name>.svg" with the hot spots in ":/cursors/hotspots.txt"
// ("name x y" in the units of a 32-pixel cursor). A missing picture gives a
// null icon or the arrow cursor.
class ResourceImages
{
public:
    static QIcon Icon(const QString &name);
    static QString IconPath(const QString &name);
    static QCursor Cursor(const QString &name);
    // The hot spot of a cursor named in hotspots.txt; (0, 0) otherwise.
    static QPoint HotSpot(const QString &name);

    static constexpr int cursor_size = 32;
};
