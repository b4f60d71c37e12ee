#pragma once

#include "app/controls/QelResizableDialog.h"
#include "view/EntSearchFields.h"

#include <vector>

class CSortListCtrl;
class QCheckBox;
class QComboBox;

// "Поиск сущностей" / "Поиск атрибутов": the boxes or the attributes of the
// document filtered by a piece of name. "Перейти" closes with the box of
// the selected row; "Сохранить" writes the list as it stands to a CSV file.
class CEntSearchDlg : public CqelResizableDialog
{
    Q_OBJECT
public:
    explicit CEntSearchDlg(const EntSearchFields &fields, QWidget *parent = nullptr);

    // The history and the check boxes after either answer; chosen after OK.
    const EntSearchFields &Fields() const { return fields; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill();
    // The row of fields.rows the selected list row stands for, -1 without one.
    int SelectedRow() const;
    // fields.rows indexes in the list's current order.
    std::vector<int> ListedRows() const;
    QCheckBox *MakeCheck(const QString &text, const QString &id, bool &state);

    EntSearchFields fields;
    QComboBox *search_combo = nullptr;
    CSortListCtrl *list = nullptr;
};
