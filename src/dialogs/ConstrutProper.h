#pragma once

#include "symbols/ConstrutProperFields.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Конструируемые типы": the name, the kind and the enumeration items of a
// constructed type. OK refuses a name that is already taken.
class CConstrutProper : public QDialog
{
    Q_OBJECT
public:
    explicit CConstrutProper(const ConstrutProperFields &fields, QWidget *parent = nullptr);

    // The edited copy; after OK its used names end with the new name.
    ConstrutProperFields Fields() const { return fields; }

    void accept() override;

private:
    void OnKindChanged();
    void OnAdd();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();

    ConstrutProperFields fields;
    QLineEdit *name_edit = nullptr;
    QComboBox *kind_list = nullptr;
    QLineEdit *item_edit = nullptr;
    QPushButton *add_button = nullptr;
    QPushButton *delete_button = nullptr;
    QListWidget *item_list = nullptr;
    QPushButton *up_button = nullptr;
    QPushButton *down_button = nullptr;
};
