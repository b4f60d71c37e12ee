/*
 * Turns on the window features that let a dialog be resized.
 */
#include "app/controls/QelResizableDialog.h"

CqelResizableDialog::CqelResizableDialog(QWidget *parent) : QDialog(parent)
{
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}
