/*
 * Turns QTreeWidget into a flat table addressed by row and column numbers, with one 64-bit value
 * per row. InsertColumn sets captions and alignments, InsertItem copies those alignments to each
 * new row, and a header click reaches SortColumn, which orders the rows through SortItem. Sorting
 * changes row numbers, so a caller finds a row again by its value with FindItemData.
 */
#include "app/controls/SortListCtrl.h"

#include <QHeaderView>

namespace {

// The row's value sits in column 0 under this role. InsertColumn moves only texts and alignments,
// so the value stays put.
constexpr int DATA_ROLE = Qt::UserRole;

// The ordering of one row against another in the list's sort column.
class SortItem : public QTreeWidgetItem
{
public:
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget()->sortColumn();
        const QString a = text(column);
        const QString b = other.text(column);
        // The cast holds because SortItem objects are created only by CSortListCtrl::InsertItem.
        const auto *list = static_cast<const CSortListCtrl *>(treeWidget());
        if (list->IsColumnNumeric(column)) {
            bool a_number = false;
            bool b_number = false;
            const double x = a.trimmed().toDouble(&a_number);
            const double y = b.trimmed().toDouble(&b_number);
            if (a_number && b_number)
                return x < y;
            // When just one of the two is a number, it counts as the smaller, so ascending order
            // puts numbers ahead of other text.
            if (a_number != b_number)
                return a_number;
        }
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

Qt::Alignment AlignmentOf(int format)
{
    switch (format) {
    case CSortListCtrl::LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CSortListCtrl::LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

CSortListCtrl::CSortListCtrl(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A QTreeWidget starts with one column; InsertColumn counts on starting from none.
    setColumnCount(0);
    // Sorting stays off so rows keep their places while the caller fills
    // them; a header click sorts once.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setStretchLastSection(false);
    // Clicking the column already sorted reverses its order; another column starts ascending.
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortColumn(column, column == sort_column ? !sort_ascending : true); });
}

int CSortListCtrl::InsertColumn(int index, const QString &caption, int format, int width, int)
{
    const int count = columnCount();
    // An index outside the range appends the column, and the index really used is returned.
    if (index < 0 || index > count)
        index = count;
    QTreeWidgetItem *head = headerItem();
    // Shift the captions, alignments and widths of the later columns right.
    setColumnCount(count + 1);
    // Runs from the right so that each column is copied before it is overwritten: with three
    // columns and index 1, column 2 moves to 3, then 1 to 2.
    for (int column = count; column > index; --column) {
        head->setText(column, head->text(column - 1));
        head->setTextAlignment(column, Qt::Alignment(head->textAlignment(column - 1)));
        setColumnWidth(column, columnWidth(column - 1));
        for (int row = 0; row < topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = topLevelItem(row);
            item->setText(column, item->text(column - 1));
            item->setTextAlignment(column, Qt::Alignment(item->textAlignment(column - 1)));
        }
    }
    // The numeric marks move along with their columns: inserting at 1 turns {0, 1, 2} into {0, 2,
    // 3}.
    std::set<int> shifted;
    for (int column : numeric_columns)
        shifted.insert(column >= index ? column + 1 : column);
    numeric_columns = std::move(shifted);

    head->setText(index, caption);
    head->setTextAlignment(index, AlignmentOf(format));
    setColumnWidth(index, width);
    // Existing rows still hold at this index the text that was just copied to the right, so it is
    // blanked.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = topLevelItem(row);
        item->setText(index, QString());
        item->setTextAlignment(index, AlignmentOf(format));
    }
    return index;
}

void CSortListCtrl::SetColumnNumeric(int column, bool numeric)
{
    // Changes only how later sorts compare; rows already in place do not move.
    if (numeric)
        numeric_columns.insert(column);
    else
        numeric_columns.erase(column);
}

bool CSortListCtrl::IsColumnNumeric(int column) const
{
    return numeric_columns.count(column) != 0;
}

void CSortListCtrl::SortColumn(int column, bool ascending)
{
    if (column < 0 || column >= columnCount())
        return;
    sort_column = column;
    sort_ascending = ascending;
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // SortItem asks the tree for its sort column, so the indicator is set before rows are
    // compared.
    header()->setSortIndicator(column, order);
    sortItems(column, order);
}

int CSortListCtrl::InsertItem(int row, const QString &text)
{
    const int count = topLevelItemCount();
    // A row outside the range appends. The new row stays where it is put until the next sort.
    if (row < 0 || row > count)
        row = count;
    auto *item = new SortItem;
    item->setText(0, text);
    for (int column = 0; column < columnCount(); ++column)
        item->setTextAlignment(column, Qt::Alignment(headerItem()->textAlignment(column)));
    // Rows start with the value 0, so FindItemData(0) also finds rows that were never given one.
    item->setData(0, DATA_ROLE, QVariant::fromValue<qint64>(0));
    insertTopLevelItem(row, item);
    return row;
}

bool CSortListCtrl::SetItemText(int row, int column, const QString &text)
{
    // topLevelItem returns null for a row outside the list, which the row methods here turn into a
    // plain failure value.
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return false;
    item->setText(column, text);
    return true;
}

QString CSortListCtrl::GetItemText(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

bool CSortListCtrl::SetItemData(int row, std::int64_t data)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return false;
    item->setData(0, DATA_ROLE, QVariant::fromValue<qint64>(data));
    return true;
}

std::int64_t CSortListCtrl::GetItemData(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    // A result of 0 can mean either no such row or a row whose value is 0.
    return item ? item->data(0, DATA_ROLE).toLongLong() : 0;
}

int CSortListCtrl::GetItemCount() const
{
    return topLevelItemCount();
}

bool CSortListCtrl::DeleteItem(int row)
{
    // Taking the item out of the tree passes its ownership to us, hence the delete below.
    QTreeWidgetItem *item = takeTopLevelItem(row);
    if (!item)
        return false;
    delete item;
    return true;
}

void CSortListCtrl::DeleteAllItems()
{
    clear();
}

int CSortListCtrl::FindItemData(std::int64_t data) const
{
    // Searches in the order now shown, so with duplicate values the topmost row wins.
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (topLevelItem(row)->data(0, DATA_ROLE).toLongLong() == data)
            return row;
    return -1;
}

int CSortListCtrl::GetSelectedRow() const
{
    QTreeWidgetItem *item = currentItem();
    // The current item can be left unselected, so both are checked before a row is reported.
    return item && item->isSelected() ? indexOfTopLevelItem(item) : -1;
}

void CSortListCtrl::SelectRow(int row)
{
    QTreeWidgetItem *item = topLevelItem(row);
    // A row of -1, as FindItemData returns when nothing matches, clears the selection.
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}
