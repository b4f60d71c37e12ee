#pragma once

#include "view/IdentCtrlFields.h"

#include <QDialog>

class CSortListCtrl;
class QLineEdit;

// "Редактирование идентификаторов": the identifiers of the entities and
// their attribute lines, found by the beginning of a name and changed one
// at a time through the integer prompt.
class CIdentCtrl : public QDialog
{
    Q_OBJECT
public:
    explicit CIdentCtrl(const IdentCtrlFields &fields, QWidget *parent = nullptr);

    // The rows as edited, and the changes made, after either answer.
    const IdentCtrlFields &Fields() const { return fields; }

private:
    void FindTyped(const QString &text);
    void ChangeSelected();

    IdentCtrlFields fields;
    CSortListCtrl *list = nullptr;
};
