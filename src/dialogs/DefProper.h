#pragma once

#include "symbols/DefProperFields.h"

#include <QDialog>

class QLineEdit;

// "Пользовательский тип данных": the name of a defined type.
class CDefProper : public QDialog
{
    Q_OBJECT
public:
    explicit CDefProper(const DefProperFields &fields, QWidget *parent = nullptr);

    // The fields as confirmed by OK (the name list then ends with the name).
    const DefProperFields &Fields() const { return fields; }

    void accept() override;

private:
    DefProperFields fields;
    QLineEdit *name_edit = nullptr;
};
