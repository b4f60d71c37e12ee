/*
 * Edits the name, kind and item list of a constructed type. While the dialog is open the widgets
 * hold the edits: the item handlers change only item_list, and fields keeps its initial values. On
 * OK, accept() gathers everything into a copy and replaces fields only if the name is accepted.
 * Fields() therefore returns the starting values until then.
 */
#include "dialogs/ConstrutProper.h"

#include "app/controls/CommandButton.h"
#include "app/controls/OkCancel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CConstrutProper::CConstrutProper(const ConstrutProperFields &initial, QWidget *parent)
    : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Конструируемые типы"));

    name_edit = new QLineEdit(QString::fromStdString(fields.name), this);
    name_edit->setObjectName(QStringLiteral("1009"));
    kind_list = new QComboBox(this);
    kind_list->setObjectName(QStringLiteral("1012"));
    // Listed sorted, which puts ENUMERATION at index 0 and SELECT at 1.
    kind_list->addItem(QStringLiteral("ENUMERATION"));
    kind_list->addItem(QStringLiteral("SELECT"));
    // The kind is stored as a bool, true for SELECT, and the constants must equal the positions of
    // the two entries added above.
    kind_list->setCurrentIndex(fields.type ? CONSTRUCT_KIND_SELECT : CONSTRUCT_KIND_ENUMERATION);

    item_edit = new QLineEdit(this);
    item_edit->setObjectName(QStringLiteral("1011"));
    add_button = MakeCommandButton(QStringLiteral("Добавить"), QStringLiteral("1013"), this);
    delete_button = MakeCommandButton(QStringLiteral("Удалить"), QStringLiteral("1014"), this);
    item_list = new QListWidget(this);
    item_list->setObjectName(QStringLiteral("1015"));
    for (const auto &item : fields.enum_list)
        item_list->addItem(QString::fromStdString(item));
    up_button = MakeCommandButton(QStringLiteral("Вверх"), QStringLiteral("1016"), this);
    down_button = MakeCommandButton(QStringLiteral("Вниз"), QStringLiteral("1017"), this);
    up_button->hide();
    down_button->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Имя:"), name_edit);
    form->addRow(QStringLiteral("Тип:"), kind_list);

    auto *items = new QGridLayout;
    items->addWidget(item_edit, 0, 0);
    items->addWidget(add_button, 0, 1);
    items->addWidget(item_list, 1, 0, 4, 1);
    items->addWidget(delete_button, 1, 1);
    items->addWidget(up_button, 2, 1);
    items->addWidget(down_button, 3, 1);
    items->setRowStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(items, 1);
    layout->addWidget(AddOkCancel(this));

    connect(kind_list, &QComboBox::currentIndexChanged, this, &CConstrutProper::OnKindChanged);
    connect(add_button, &QPushButton::clicked, this, &CConstrutProper::OnAdd);
    connect(delete_button, &QPushButton::clicked, this, &CConstrutProper::OnDelete);
    connect(up_button, &QPushButton::clicked, this, &CConstrutProper::OnMoveUp);
    connect(down_button, &QPushButton::clicked, this, &CConstrutProper::OnMoveDown);
    resize(340, 320);
}

void CConstrutProper::OnKindChanged()
{
    // Switching the kind only enables or disables the controls. The items stay in the list, so
    // they are still there if the person switches back, and accept() stores them for either kind.
    const bool enabled = ConstrutItemControlsEnabled(kind_list->currentIndex() == CONSTRUCT_KIND_SELECT);
    const std::initializer_list<QWidget *> item_controls = {item_edit, add_button, delete_button,
                                                            item_list, up_button,  down_button};
    for (QWidget *control : item_controls)
        control->setEnabled(enabled);
}

void CConstrutProper::OnAdd()
{
    // Empty and repeated items are taken as they are.
    item_list->addItem(item_edit->text());
    // Leaves the edit box empty for the next item.
    item_edit->clear();
}

void CConstrutProper::OnDelete()
{
    const int row = item_list->currentRow();
    // A row can be current without being selected, so both are checked. The row test comes first
    // because currentItem() is null when there is no current row.
    if (row < 0 || !item_list->currentItem()->isSelected())
        return;
    // takeItem() only detaches the item and passes ownership to the caller, so it has to be
    // deleted here.
    delete item_list->takeItem(row);
    // The item that takes the deleted one's place becomes the selection.
    if (row < item_list->count())
        item_list->setCurrentRow(row);
    else
        item_list->setCurrentRow(-1);
}

void CConstrutProper::OnMoveUp()
{
    // Returns 0 for the top row, which cannot go higher, and -1 when there is no current row; both
    // are turned away below.
    const int row = item_list->currentRow();
    if (row <= 0)
        return;
    // The taken item is put back one place higher, before its former neighbour: in A, B, C, moving
    // row 2 gives A, C, B.
    item_list->insertItem(row - 1, item_list->takeItem(row));
    item_list->setCurrentRow(row - 1);
}

void CConstrutProper::OnMoveDown()
{
    const int row = item_list->currentRow();
    if (row < 0 || row + 1 >= item_list->count())
        return;
    // Taking the item shifts the later ones up by one, so row + 1 lies just past the former
    // neighbour. In A, B, C, moving row 0 leaves B, C, and inserting at 1 gives B, A, C.
    item_list->insertItem(row + 1, item_list->takeItem(row));
    // The current row has to be set again to follow the moved item, so that a repeated move acts
    // on the same one.
    item_list->setCurrentRow(row + 1);
}

void CConstrutProper::accept()
{
    // Work goes on in a copy so that a refused name leaves fields untouched and the dialog open.
    ConstrutProperFields edited = fields;
    edited.name = name_edit->text().toStdString();
    // Runs before the kind and items are read from the widgets, so at this point the copy carries
    // the new name but the earlier type and enum_list.
    if (!ConstrutProperAccept(edited))
        return;
    edited.type = kind_list->currentIndex() == CONSTRUCT_KIND_SELECT;
    // The list is rebuilt from the widget from the top down, so the stored order is the order on
    // screen.
    edited.enum_list.clear();
    for (int row = 0; row < item_list->count(); ++row)
        edited.enum_list.push_back(item_list->item(row)->text().toStdString());
    fields = std::move(edited);
    QDialog::accept();
}
