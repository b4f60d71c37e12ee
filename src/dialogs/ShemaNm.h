#pragma once

#include "view/ShemaNmFields.h"

#include <QDialog>

class QLineEdit;

// "Имя схемы": the schema name and version the exports write.
class CShemaNm : public QDialog
{
    Q_OBJECT
public:
    explicit CShemaNm(const ShemaNmFields &fields, QWidget *parent = nullptr);

    const ShemaNmFields &Fields() const { return fields; }

    // Keeps the dialog open until the version is a number of 0 or more.
    void accept() override;

private:
    ShemaNmFields fields;
    QLineEdit *name_edit = nullptr;
    QLineEdit *version_edit = nullptr;
};
