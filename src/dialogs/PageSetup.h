#pragma once

#include "view/PageSetupFields.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// "Установки страницы": the size of one page, the margins and how many
// pages the sheet has each way.
class CPageSetup : public QDialog
{
    Q_OBJECT
public:
    explicit CPageSetup(const PageSetupFields &fields, QWidget *parent = nullptr);

    const PageSetupFields &Fields() const { return fields; }

    // Keeps the dialog open until every number is one and the page passes.
    void accept() override;

private:
    PageSetupFields fields;
    QComboBox *height_combo = nullptr;
    QComboBox *width_combo = nullptr;
    QLineEdit *margin_edits[4] = {}; // top, bottom, left, right
    QLineEdit *rows_edit = nullptr;
    QLineEdit *cols_edit = nullptr;
};
