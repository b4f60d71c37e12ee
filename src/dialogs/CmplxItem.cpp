/*
 * Lets the person build a list of component names from the names on offer, working on the dialog's
 * own copy of the fields. Taking or removing a name changes that copy first, and the component
 * list is then rebuilt from it, so a row in the list is also a position in fields.components. The
 * check box is different: its state reaches the copy only in accept().
 */
#include "dialogs/CmplxItem.h"

#include "app/controls/OkCancel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CCmplxItem::CCmplxItem(const CmplxItemFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Добавление комплексного типа"));

    available_list = new QListWidget(this);
    available_list->setObjectName(QStringLiteral("available"));
    for (const std::string &name : fields.available)
        available_list->addItem(QString::fromStdString(name));
    component_list = new QListWidget(this);
    component_list->setObjectName(QStringLiteral("components"));
    auto *take_button = new QPushButton(QStringLiteral("<<<"), this);
    take_button->setObjectName(QStringLiteral("take"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could trigger
    // this one.
    take_button->setAutoDefault(false);
    auto *remove_button = new QPushButton(QStringLiteral("Удалить"), this);
    remove_button->setObjectName(QStringLiteral("remove"));
    remove_button->setAutoDefault(false);
    max_id_check = new QCheckBox(QStringLiteral("max ID"), this);
    max_id_check->setObjectName(QStringLiteral("max_id"));
    max_id_check->setChecked(fields.max_id);
    max_id_check->setEnabled(fields.max_id_enabled);
    ShowComponents();

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Комплексный тип"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Доступные сущности"), this), 0, 2);
    grid->addWidget(component_list, 1, 0, 3, 1);
    grid->addWidget(take_button, 1, 1);
    grid->addWidget(remove_button, 2, 1);
    grid->addWidget(available_list, 1, 2, 3, 1);
    grid->setRowStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(max_id_check);
    layout->addWidget(AddOkCancel(this));

    connect(take_button, &QPushButton::clicked, this, &CCmplxItem::OnTake);
    connect(available_list, &QListWidget::itemDoubleClicked, this, &CCmplxItem::OnTake);
    connect(remove_button, &QPushButton::clicked, this, &CCmplxItem::OnRemove);
    connect(component_list, &QListWidget::itemDoubleClicked, this, &CCmplxItem::OnRemove);
    resize(420, 300);
}

void CCmplxItem::ShowComponents()
{
    component_list->clear();
    for (const std::string &name : fields.components)
        component_list->addItem(QString::fromStdString(name));
}

void CCmplxItem::OnTake()
{
    // The current row serves as the position in fields.available, because the list was filled in
    // that order; it is -1 when no row is current.
    if (fields.Append(available_list->currentRow()))
        ShowComponents();
}

void CCmplxItem::OnRemove()
{
    // Read before ShowComponents(), which clears the list and with it the current row.
    const int row = component_list->currentRow();
    if (!fields.Remove(row))
        return;
    ShowComponents();
    // Keeps the selection at the same place so that several names can be removed in turn. Removing
    // row 1 of 3 selects row 1 again; removing row 2 of 3 selects row 1; removing the only row
    // gives 0 - 1 = -1, no current row.
    component_list->setCurrentRow(row < component_list->count() ? row : component_list->count() - 1);
}

void CCmplxItem::accept()
{
    // A disabled box can still show a tick, since the constructor sets both states independently,
    // so the enabled flag must also hold.
    fields.max_id = fields.max_id_enabled && max_id_check->isChecked();
    QDialog::accept();
}
