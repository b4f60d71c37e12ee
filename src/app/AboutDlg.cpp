/*
 * Shows an icon beside a rich-text name and version, above one OK button that closes the dialog as
 * accepted. The constructor does all the work, and Qt's parent ownership deletes the widgets with
 * the dialog.
 */
#include "app/AboutDlg.h"

#include "app/controls/StdIcons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("О программе Vorlin++"));
    auto *icon = new QLabel(this);
    // No icon is set on this dialog, so windowIcon() falls back to the parent's or the
    // application's.
    icon->setPixmap(windowIcon().pixmap(48, 48));
    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("IDC_ABOUT_TEXT"));
    text->setText(QStringLiteral("<b>Vorlin++</b> версия %1<br>Редактор диаграмм EXPRESS-G")
                      .arg(QStringLiteral(VORLIN_VERSION)));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(GetQelStdIco16(QEL_ICON_OK));
    ok->setFlat(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    // Constructed with the dialog, this layout manages it directly; row gets its owner through
    // addLayout().
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
