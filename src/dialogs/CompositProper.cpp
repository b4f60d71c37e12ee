/*
 * Offers the reference targets in an editable combo box and leaves the decision on the typed or
 * picked entry to CompositProperAccept. The text and index go into the dialog's copy of the fields
 * first, since that function works on them.
 */
#include "dialogs/CompositProper.h"

#include "app/controls/OkCancel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

CCompositProper::CCompositProper(const CompositProperFields &initial, QWidget *parent)
    : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Настройки страничных ссылок"));

    auto *group = new QGroupBox(QStringLiteral("Ссылки"), this);
    refs = new QComboBox(group);
    refs->setObjectName(QStringLiteral("1060"));
    refs->setEditable(true);
    // Typing picks an existing entry; it never adds one.
    refs->setInsertPolicy(QComboBox::NoInsert);
    for (const auto &entry : fields.entries)
        refs->addItem(QString::fromStdString(entry.text), entry.target_index);
    // Adding the first entry to an empty combo box makes it current, so the index must be set even
    // when it is -1, meaning no entry.
    refs->setCurrentIndex(fields.selected);
    if (fields.selected < 0)
        refs->setEditText(QString());
    auto *group_layout = new QVBoxLayout(group);
    group_layout->addWidget(refs);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(AddOkCancel(this));
    setMinimumWidth(320);
}

void CCompositProper::accept()
{
    fields.text = refs->currentText().toStdString();
    // The typed text need not match the current entry, so both are handed over.
    fields.selected = refs->currentIndex();
    // Stay keeps the dialog open, with the text and index already stored in fields.
    if (CompositProperAccept(fields) == CompositProperResult::Stay)
        return;
    QDialog::accept();
}
