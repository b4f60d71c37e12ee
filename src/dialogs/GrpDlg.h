#pragma once

#include "view/GrpDlgFields.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

// "Группы": creates and deletes the names entities can be grouped under.
class CGrpDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGrpDlg(const GrpDlgFields &fields, QWidget *parent = nullptr);

    const GrpDlgFields &Fields() const { return fields; }

private:
    void Fill();
    void OnCreate();
    void OnDelete();
    void SelectTyped(const QString &text);

    GrpDlgFields fields;
    QLineEdit *new_edit = nullptr;
    QLineEdit *delete_edit = nullptr;
    QListWidget *list = nullptr;
    bool selecting = false; // the list's selection follows the typing
};
