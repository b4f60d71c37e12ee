/*
 * Filters a set of search rows as the person types or toggles the check boxes, and lists the
 * matches. Each change is written to fields first, then Fill() rebuilds the list from what
 * ShownSearchRows returns. Each listed row carries its index into fields.rows as item data, which
 * SelectedRow() and ListedRows() use to get back from screen positions to the search rows. OK,
 * Cancel and saving all work on those indices.
 */
#include "dialogs/EntSearchDlg.h"

#include "app/controls/CommandButton.h"
#include "app/controls/OkCancel.h"
#include "app/controls/SortListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CEntSearchDlg::CEntSearchDlg(const EntSearchFields &initial, QWidget *parent)
    : CqelResizableDialog(parent), fields(initial)
{
    setWindowTitle(fields.mode == SEARCH_ATTRIBUTES ? QStringLiteral("Поиск атрибутов")
                                                    : QStringLiteral("Поиск сущностей"));

    search_combo = new QComboBox(this);
    search_combo->setObjectName(QStringLiteral("1084"));
    search_combo->setEditable(true);
    search_combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string &entry : fields.history)
        search_combo->addItem(QString::fromStdString(entry));
    // Must follow the loop above: the first entry added becomes current and puts its own text in
    // the edit box.
    search_combo->setEditText(QString::fromStdString(fields.text));
    auto *label = new QLabel(QStringLiteral("Поиск элемента по имени:"), this);
    label->setBuddy(search_combo);

    list = new CSortListCtrl(this);
    list->setObjectName(QStringLiteral("1015"));
    list->InsertColumn(0, QStringLiteral("Имя"));
    list->InsertColumn(1, QStringLiteral("Стр"), CSortListCtrl::LVCFMT_RIGHT);
    list->InsertColumn(2, QStringLiteral("ID"), CSortListCtrl::LVCFMT_RIGHT);
    list->SetColumnNumeric(1);
    list->SetColumnNumeric(2);
    // The viewport is watched rather than the list because its width is the space the columns
    // really have, without frame or scroll bar.
    list->viewport()->installEventFilter(this);

    auto *checks = new QHBoxLayout;
    // MakeCheck() keeps a reference to the flag, so it is given a member of fields, which lives as
    // long as the dialog.
    checks->addWidget(
        MakeCheck(QStringLiteral("Отображать сущности"), QStringLiteral("1081"), fields.show_entities));
    checks->addWidget(
        MakeCheck(QStringLiteral("Отображать типы"), QStringLiteral("1082"), fields.show_types));
    checks->addWidget(
        MakeCheck(QStringLiteral("Отображать ссылки"), QStringLiteral("1083"), fields.show_links));
    checks->addStretch(1);

    QDialogButtonBox *buttons = AddOkCancel(this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Перейти"));
    QPushButton *save = MakeCommandButton(QStringLiteral("Сохранить"), QStringLiteral("3"), this);
    buttons->addButton(save, QDialogButtonBox::ActionRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(search_combo);
    layout->addWidget(list, 1);
    layout->addLayout(checks);
    layout->addWidget(buttons);

    // Connected only after the initial text is set, so construction does not trigger a refill; the
    // explicit Fill() below does the first one. Choosing a history entry changes the edit text too
    // and so filters again.
    connect(search_combo, &QComboBox::editTextChanged, this, [this](const QString &text) {
        fields.text = text.toStdString();
        Fill();
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    // Passes the rows as they are listed at the time of the click, so the current filter and sort
    // order both apply.
    connect(save, &QPushButton::clicked, this, [this] { SaveSearchList(fields, ListedRows()); });
    Fill();
    resize(480, 420);
    search_combo->setFocus();
}

QCheckBox *CEntSearchDlg::MakeCheck(const QString &text, const QString &id, bool &state)
{
    auto *check = new QCheckBox(text, this);
    check->setObjectName(id);
    // Set before the signal is connected, so the initial state does not call Fill().
    check->setChecked(state);
    // The attribute search lists attributes only.
    check->setVisible(fields.mode == SEARCH_OBJECTS);
    // The reference is captured, not a copy of the flag, so a toggle changes fields directly and
    // the Fill() that follows sees the new value.
    connect(check, &QCheckBox::toggled, this, [this, &state](bool on) {
        state = on;
        Fill();
    });
    return check;
}

void CEntSearchDlg::Fill()
{
    list->DeleteAllItems();
    for (int index : ShownSearchRows(fields)) {
        const SearchRow &row = fields.rows[static_cast<std::size_t>(index)];
        // Inserting at the current count appends, and the returned position addresses the new row
        // in the calls below.
        const int at = list->InsertItem(list->GetItemCount(), QString::fromStdString(row.text));
        list->SetItemText(at, 1, QString::number(row.item.page));
        list->SetItemText(at, 2, QString::fromStdString(SearchIdText(row)));
        // Ties the row to its entry in fields.rows. The position on screen cannot serve for this,
        // since filtering and sorting change it: if rows 4 and 9 pass the filter, they are listed
        // at 0 and 1 but carry 4 and 9.
        list->SetItemData(at, index);
    }
}

int CEntSearchDlg::SelectedRow() const
{
    // The missing selection is caught here because GetItemData() returns 0 for a row that does not
    // exist, which would look like the first search row.
    const int row = list->GetSelectedRow();
    return row < 0 ? -1 : static_cast<int>(list->GetItemData(row));
}

std::vector<int> CEntSearchDlg::ListedRows() const
{
    std::vector<int> rows;
    // Goes from the top down, so the result follows the order on screen.
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows.push_back(static_cast<int>(list->GetItemData(row)));
    return rows;
}

void CEntSearchDlg::accept()
{
    // A false result keeps the dialog open. A double click on a row arrives here as well.
    if (ChooseSearchRow(fields, SelectedRow()))
        QDialog::accept();
}

void CEntSearchDlg::reject()
{
    // Runs before the dialog closes, while the list still has its selection. Escape and the
    // window's close button also come through reject().
    CancelSearch(fields, SelectedRow());
    QDialog::reject();
}

bool CEntSearchDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The columns share the list's width: 60, 15 and 25 per cent.
    if (watched == list->viewport() && event->type() == QEvent::Resize) {
        const int width = list->viewport()->width();
        list->setColumnWidth(0, width * 60 / 100);
        list->setColumnWidth(1, width * 15 / 100);
        // The last column takes what is left, so rounding loses no pixels: a width of 333 gives
        // 199, 49 and 85.
        list->setColumnWidth(2, width - width * 60 / 100 - width * 15 / 100);
    }
    // The resize is passed on rather than swallowed, so the list still lays itself out.
    return CqelResizableDialog::eventFilter(watched, event);
}
