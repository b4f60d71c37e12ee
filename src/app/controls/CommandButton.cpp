/*
 * Makes a dialog's secondary push buttons, switching off the auto-default that QPushButton
 * otherwise has inside a QDialog.
 */
#include "app/controls/CommandButton.h"

#include <QPushButton>

QPushButton *MakeCommandButton(const QString &text, const QString &id, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(id);
    button->setAutoDefault(false);
    return button;
}
