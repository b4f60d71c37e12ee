#pragma once

#include "symbols/EntityProperFields.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Свойства" of an entity: name, ABSTRACT, description, API names, group,
// and the order of its attributes or supertypes for reading.
class CEntityProper : public QDialog
{
    Q_OBJECT
public:
    explicit CEntityProper(const EntityProperFields &fields, QWidget *parent = nullptr);

    // The fields as confirmed by OK (the name list then ends with the name).
    const EntityProperFields &Fields() const { return fields; }

    void accept() override;

private:
    void ReadControls(EntityProperFields &into) const;
    void FillOrderList();

    EntityProperFields fields;
    QLineEdit *id_edit = nullptr;
    QCheckBox *abstract_check = nullptr;
    QLineEdit *name_edit = nullptr;
    QPlainTextEdit *description_edit = nullptr;
    QPlainTextEdit *api_var_edit = nullptr;
    QLineEdit *prefix_edit = nullptr;
    QComboBox *group_list = nullptr;
    QComboBox *order_mode = nullptr;
    QListWidget *order_list = nullptr;
    QPushButton *up_button = nullptr;
    QPushButton *down_button = nullptr;
};
