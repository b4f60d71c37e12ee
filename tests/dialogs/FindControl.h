#pragma once

#include <QString>
#include <QWidget>

// The control of a dialog by its objectName; a missing control ends the test
// program, since every later step would only crash on it.
template <class T> T *Child(QWidget &dialog, const char *id)
{
    auto *child = dialog.findChild<T *>(QString::fromLatin1(id));
    if (!child)
        qFatal("no control %s", id);
    return child;
}
