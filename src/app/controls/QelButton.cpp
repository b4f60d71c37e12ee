/*
 * Wraps QPushButton, fixing the icon at 16 by 16 pixels and passing flatness on.
 */
#include "app/controls/QelButton.h"

CqelButton::CqelButton(QWidget *parent) : QPushButton(parent) {}

CqelButton::CqelButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void CqelButton::SetIcon(const QIcon &icon)
{
    setIcon(icon);
    setIconSize(QSize(16, 16));
}

void CqelButton::SetFlat(bool flat)
{
    setFlat(flat);
}
