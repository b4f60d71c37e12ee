#pragma once

#include "symbols/NormalProperFields.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "Настройки связи": the attribute's name, kind (OPTIONAL, aggregate,
// DERIVE) and the aggregate's kind, bounds and element flags.
class CNormalProper : public QDialog
{
    Q_OBJECT
public:
    explicit CNormalProper(const NormalProperFields &fields, QWidget *parent = nullptr);

    // The fields as confirmed by OK (the name list then ends with the name).
    const NormalProperFields &Fields() const { return fields; }

    void accept() override;

private:
    void ReadControls(NormalProperFields &into) const;
    void ApplyEnableRules();

    NormalProperFields fields;
    QLineEdit *name_edit = nullptr;
    QCheckBox *name_on_check = nullptr;
    QLineEdit *id_edit = nullptr;
    QPlainTextEdit *description_edit = nullptr;
    QPlainTextEdit *api_var_edit = nullptr;
    QCheckBox *optional_check = nullptr;
    QCheckBox *aggregate_check = nullptr;
    QCheckBox *derived_check = nullptr;
    QLineEdit *der_edit = nullptr;
    QComboBox *aggr_type_list = nullptr;
    QSpinBox *low_edit = nullptr;
    QSpinBox *high_edit = nullptr;
    QCheckBox *bound_on_check = nullptr;
    QCheckBox *aggr_opt_check = nullptr;
    QCheckBox *unique_check = nullptr;
};
