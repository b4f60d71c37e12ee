/*
 * Lists rows with their identifiers, lets the user find one by the start of its name and changes
 * the identifier of the selected one. The list can be sorted, so each list row carries the index
 * of its entry in fields.rows, and edits go through that index. ChangeIdentifier works on the
 * private fields, after which the list cell is updated from them.
 */
#include "dialogs/IdentCtrl.h"

#include "app/controls/CommandButton.h"
#include "app/controls/OkCancel.h"
#include "app/controls/SortListCtrl.h"
#include "platform/NamePrefix.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CIdentCtrl::CIdentCtrl(const IdentCtrlFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Редактирование идентификаторов"));

    auto *search_edit = new QLineEdit(this);
    search_edit->setObjectName(QStringLiteral("1090"));
    auto *label = new QLabel(QStringLiteral("Поиск элемента по имени:"), this);
    label->setBuddy(search_edit);

    list = new CSortListCtrl(this);
    list->setObjectName(QStringLiteral("1015"));
    list->InsertColumn(0, QStringLiteral("ID"), CSortListCtrl::LVCFMT_RIGHT, 37);
    list->InsertColumn(1, QStringLiteral("Имя"));
    list->InsertColumn(2, QStringLiteral("Тип"), CSortListCtrl::LVCFMT_LEFT, 50);
    list->InsertColumn(3, QStringLiteral("Owner"), CSortListCtrl::LVCFMT_RIGHT, 50);
    // Both columns hold numbers; compared as text, 10 would come before 9.
    list->SetColumnNumeric(0);
    list->SetColumnNumeric(3);
    // The name takes what the other three leave of the width.
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (std::size_t index = 0; index < fields.rows.size(); ++index) {
        // The loop below reads four strings, so IdentColumns has to return at least that many, in
        // the order of the list's columns.
        const std::vector<std::string> columns = IdentColumns(fields.rows[index]);
        const int row = list->InsertItem(list->GetItemCount(), QString::fromStdString(columns[0]));
        for (int column = 1; column < 4; ++column)
            list->SetItemText(row, column, QString::fromStdString(columns[static_cast<std::size_t>(column)]));
        // The list row stops matching the index once the list is sorted, so the index travels with
        // the row.
        list->SetItemData(row, static_cast<std::int64_t>(index));
    }
    // The rows come ordered by identifier; sorting again (stably) shows it in the header.
    list->SortColumn(0);
    // Comes after sorting, so the row selected is the one on top.
    list->SelectRow(0);

    QPushButton *change =
        MakeCommandButton(QStringLiteral("Изменить ID элемента"), QStringLiteral("1001"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(change);
    bottom->addStretch(1);
    bottom->addWidget(AddOkCancel(this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(search_edit);
    layout->addWidget(list, 1);
    layout->addLayout(bottom);

    connect(search_edit, &QLineEdit::textChanged, this, &CIdentCtrl::FindTyped);
    connect(change, &QPushButton::clicked, this, &CIdentCtrl::ChangeSelected);
    // The signal's item and column are dropped: the change applies to the selected row, just as
    // with the button.
    connect(list, &QTreeWidget::itemDoubleClicked, this, &CIdentCtrl::ChangeSelected);
    resize(420, 440);
    search_edit->setFocus();
}

// Reads the names in the order now on screen, so the hit is the topmost match under the current
// sorting. Without a match the selection stays where it was.
void CIdentCtrl::FindTyped(const QString &text)
{
    std::vector<std::string> names;
    for (int row = 0; row < list->GetItemCount(); ++row)
        names.push_back(list->GetItemText(row, 1).toStdString());
    const int found = FirstStartingWith(names, text.toStdString());
    if (found >= 0)
        list->SelectRow(found);
}

// Does nothing when no row is selected, which GetSelectedRow reports as a negative number.
void CIdentCtrl::ChangeSelected()
{
    const int row = list->GetSelectedRow();
    if (row < 0)
        return;
    // With the list sorted by name, row 0 may carry index 5: fields.rows[5] is then edited, while
    // the text is set in row 0.
    const int index = static_cast<int>(list->GetItemData(row));
    // The cell is written only after a successful change, and from the stored entry, so the list
    // shows what fields holds.
    if (ChangeIdentifier(fields, index))
        list->SetItemText(row, 0, QString::number(fields.rows[static_cast<std::size_t>(index)].item.id));
}
