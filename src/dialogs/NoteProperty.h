#pragma once

#include "symbols/NotePropertyFields.h"

#include <QDialog>

class QPlainTextEdit;

// "Свойства ": edits a note's text, taken as typed.
class CNoteProperty : public QDialog
{
    Q_OBJECT
public:
    explicit CNoteProperty(const NotePropertyFields &fields, QWidget *parent = nullptr);

    NotePropertyFields Fields() const;

private:
    QPlainTextEdit *text_edit = nullptr;
};
