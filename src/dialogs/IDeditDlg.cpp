/*
 * Prompts for one integer, with the caption, label and starting value taken from the fields; the
 * value is replaced only when OK can parse the text.
 */
#include "dialogs/IDeditDlg.h"

#include "app/controls/OkCancel.h"
#include "platform/IntegerField.h"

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
    // The validator restricts typing but still lets unfinished text such as a lone minus stand, so
    // accept() parses again. The edit owns it and deletes it.
    value_edit->setValidator(new QIntValidator(value_edit));
    value_edit->selectAll();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(value_edit);
    layout->addWidget(AddOkCancel(this));
}

void CIDeditDlg::accept()
{
    const std::optional<int> value = ReadIntegerField(value_edit->text().toStdString());
    // Returning without QDialog::accept keeps the dialog open and fields.value as it was.
    if (!value) {
        value_edit->setFocus();
        return;
    }
    fields.value = *value;
    QDialog::accept();
}
