#pragma once

#include "platform/IntegerPromptFields.h"

#include <QDialog>

class QLineEdit;

// The integer prompt: a caption, a label and one integer field. OK keeps
// the dialog open until the field holds an integer.
class CIDeditDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CIDeditDlg(const IntegerPromptFields &fields, QWidget *parent = nullptr);

    IntegerPromptFields Fields() const { return fields; }

    void accept() override;

private:
    IntegerPromptFields fields;
    QLineEdit *value_edit = nullptr;
};
