/*
 * Asks for a schema name and a version number, starting from a copy of the caller's values. The
 * edits live in the line edits until OK, when accept() checks the version and moves both into the
 * copy that Fields() returns.
 */
#include "dialogs/ShemaNm.h"

#include "app/controls/OkCancel.h"
#include "platform/IntegerField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CShemaNm::CShemaNm(const ShemaNmFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Имя схемы"));
    name_edit = new QLineEdit(QString::fromStdString(fields.shema_name), this);
    name_edit->setObjectName(QStringLiteral("name"));
    name_edit->setMinimumWidth(name_edit->fontMetrics().averageCharWidth() * 32);
    version_edit = new QLineEdit(QString::number(fields.shema_ver), this);
    version_edit->setObjectName(QStringLiteral("version"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Имя схемы:"), name_edit);
    form->addRow(QStringLiteral("Номер версии:"), version_edit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(AddOkCancel(this));
    name_edit->setFocus();
}

void CShemaNm::accept()
{
    // The lower bound 0 refuses negative versions. Nothing is stored before this check passes, so
    // a refused OK or a cancel leaves Fields() with the initial values.
    const std::optional<int> version = ReadIntegerField(version_edit->text().toStdString(), 0);
    if (!version) {
        version_edit->setFocus();
        version_edit->selectAll();
        return;
    }
    fields.shema_name = name_edit->text().toStdString();
    fields.shema_ver = *version;
    QDialog::accept();
}
