/*
 * Gives the OK and Cancel buttons of dialogs one look and one wiring. AddOkCancel builds and names
 * the box, has SetupOkCancel dress it, and connects it to the dialog.
 */
#include "app/controls/OkCancel.h"

#include "app/controls/StdIcons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

void Dress(QPushButton *button, const QString &text, int icon)
{
    // A box returns null for a standard button it does not have, so a box with OK alone can be
    // dressed too.
    if (!button)
        return;
    button->setText(text);
    button->setIcon(GetQelStdIco16(icon));
    button->setIconSize(QSize(16, 16));
    button->setFlat(true);
}

} // namespace

void SetupOkCancel(QDialogButtonBox *box)
{
    Dress(box->button(QDialogButtonBox::Ok), QStringLiteral("OK"), QEL_ICON_OK);
    Dress(box->button(QDialogButtonBox::Cancel), QStringLiteral("Отмена"), QEL_ICON_CANCEL);
}

QDialogButtonBox *AddOkCancel(QDialog *dialog)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->setObjectName(QStringLiteral("buttons"));
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
    SetupOkCancel(box);
    // accept and reject are virtual, so a dialog's own override is what runs.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}
