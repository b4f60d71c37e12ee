#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button inside a dialog that acts on the dialog's lists: named by
// its control id and never the default button, so Enter still means OK.
QPushButton *MakeCommandButton(const QString &text, const QString &id, QWidget *parent);
