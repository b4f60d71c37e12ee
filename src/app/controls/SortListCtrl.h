#pragma once

#include <QTreeWidget>

#include <cstdint>
#include <set>

// A report list whose rows the person orders by clicking a column header
// (a second click reverses the order). Rows are addressed by their current
// position from the top; each row carries one integer of the caller's
// (SetItemData), which travels with the row when it is sorted. Columns sort
// by text, case-insensitively, unless marked numeric.
class CSortListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    // Column text alignment, as the format argument of InsertColumn.
    static constexpr int LVCFMT_LEFT = 0;
    static constexpr int LVCFMT_RIGHT = 1;
    static constexpr int LVCFMT_CENTER = 2;

    explicit CSortListCtrl(QWidget *parent = nullptr);

    // Inserts a column before index (appends when index is past the end);
    // width is in pixels. subitem is accepted for the calling convention
    // only: every column after the first is a subitem here. Returns the
    // column's index.
    int InsertColumn(int index, const QString &caption, int format = LVCFMT_LEFT, int width = 100,
                     int subitem = -1);
    // Numbers sort by value; texts that are not numbers follow them.
    void SetColumnNumeric(int column, bool numeric = true);
    bool IsColumnNumeric(int column) const;
    void SortColumn(int column, bool ascending = true);

    // Inserts a row before row (appends when past the end); returns its index.
    int InsertItem(int row, const QString &text);
    bool SetItemText(int row, int column, const QString &text);
    QString GetItemText(int row, int column) const;
    bool SetItemData(int row, std::int64_t data);
    std::int64_t GetItemData(int row) const; // 0 for a row that does not exist
    int GetItemCount() const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    // Finds the row whose item data is data; -1 when none.
    int FindItemData(std::int64_t data) const;

    int GetSelectedRow() const; // the current row, -1 when none
    void SelectRow(int row);    // -1 clears the selection

private:
    std::set<int> numeric_columns;
    int sort_column = -1;
    bool sort_ascending = true;
};
