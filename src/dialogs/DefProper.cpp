/*
 * Asks for the name of a data type and closes on OK only if AcceptDefProper agrees. Until then
 * fields keeps the values the dialog was opened with.
 */
#include "dialogs/DefProper.h"

#include "app/controls/OkCancel.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CDefProper::CDefProper(const DefProperFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(fields.caption.empty() ? QStringLiteral("Пользовательский тип данных")
                                          : QString::fromStdString(fields.caption));

    name_edit = new QLineEdit(QString::fromStdString(fields.name), this);
    name_edit->setObjectName(QStringLiteral("1001"));
    // Room for about 32 characters of average width in the current font.
    name_edit->setMinimumWidth(name_edit->fontMetrics().averageCharWidth() * 32);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Имя типа данных:"), name_edit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(AddOkCancel(this));
    name_edit->setFocus();
}

void CDefProper::accept()
{
    // The check is made on a copy, so a refused name leaves fields unchanged and the dialog open
    // for another try.
    DefProperFields edited = fields;
    edited.name = name_edit->text().toStdString();
    if (!AcceptDefProper(edited))
        return;
    fields = std::move(edited);
    QDialog::accept();
}
