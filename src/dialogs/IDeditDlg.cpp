#include "dialogs/IDeditDlg.h"

#include "app/controls/OkCancel.h"
#include "platform/UserInterface.h"

#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CIDeditDlg::CIDeditDlg(const IntegerPromptFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(QString::fromStdString(fields.caption));
    auto *label = new QLabel(QString::fromStdString(fields.label), this);
    label->setObjectName(QStringLiteral("1070"));
    value_edit = new QLineEdit(QString::number(fields.value), this);
    value_edit->setObjectName(QStringLiteral("1014"));
    value_edit->setValidator(new QIntValidator(value_edit));
    value_edit->selectAll();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(value_edit);
    layout->addWidget(AddOkCancel(this));
}

void CIDeditDlg::accept()
{
    bool ok = false;
    const int value = value_edit->text().toInt(&ok);
    if (!ok) {
        AppUserInterface().MessageBox("Введите целое число.", MB_OK | MB_ICONEXCLAMATION);
        value_edit->setFocus();
        return;
    }
    fields.value = value;
    QDialog::accept();
}
