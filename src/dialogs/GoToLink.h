#pragma once

#include "app/controls/QelResizableDialog.h"
#include "view/GoToLinkFields.h"

#include <vector>

class CSortListCtrl;
class QLineEdit;

// "Переход по ссылке": the page references that arrive at a target, by the
// name of the box their line comes from and their page, filtered by a
// piece of that name. OK (or a double click) takes the selected row.
class CGoToLink : public CqelResizableDialog
{
    Q_OBJECT
public:
    explicit CGoToLink(const GoToLinkFields &fields, QWidget *parent = nullptr);

    const GoToLinkFields &Fields() const { return fields; }

    // Stays open while no row is selected.
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill();

    GoToLinkFields fields;
    std::vector<GoToLinkRow> shown;
    QLineEdit *filter_edit = nullptr;
    CSortListCtrl *list = nullptr;
};
