#pragma once

#include <QIcon>

// The standard 16-pixel dialog icons: 0 OK (a green check mark), 1 Cancel
// (a red cross). Any other index gives a null icon.
constexpr int QEL_ICON_OK = 0;
constexpr int QEL_ICON_CANCEL = 1;

QIcon GetQelStdIco16(int index);
