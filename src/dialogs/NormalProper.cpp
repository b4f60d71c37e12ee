/*
 * Edits an attribute's settings, with some controls enabled or disabled according to others. Each
 * check box and the kind list call ApplyEnableRules, which reads the whole screen into a temporary
 * copy and asks NormalProperEnableRules what may be used. The private fields stay untouched during
 * this. They are replaced only in accept(), after AcceptNormalProper has agreed to a copy read in
 * the same way.
 */
#include "dialogs/NormalProper.h"

#include "app/controls/CompactTextEdit.h"
#include "app/controls/OkCancel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace {

// The state is set before the constructor connects toggled, so that building the dialog does not
// run ApplyEnableRules while some of the controls are still null.
QCheckBox *CheckBox(const QString &text, bool checked, const QString &id, QWidget *parent)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(id);
    check->setChecked(checked);
    return check;
}

QLineEdit *LineEdit(const std::string &text, const QString &id, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(id);
    return edit;
}

// Holds several lines, which ReadControls takes back through toPlainText, with line breaks as
// newline characters.
QPlainTextEdit *MultiLineEdit(const std::string &text, const QString &id, QWidget *parent)
{
    auto *edit = new CCompactTextEdit(QString::fromStdString(text), 2, parent);
    edit->setObjectName(id);
    return edit;
}

// A bound: non-negative integers only.
QSpinBox *BoundEdit(int value, const QString &id, QWidget *parent)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(id);
    // A spin box starts with the range 0 to 99 and setValue cuts to it, so the range must come
    // first: a bound of 250 would otherwise show as 99. A negative bound shows as 0.
    edit->setRange(0, std::numeric_limits<int>::max());
    edit->setValue(value);
    return edit;
}

} // namespace

// Copies the given fields, then builds the controls from the copy. Signals are connected last,
// when all the controls that the rules touch exist.
CNormalProper::CNormalProper(const NormalProperFields &initial, QWidget *parent)
    : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Настройки связи"));

    name_edit = LineEdit(fields.name, QStringLiteral("1009"), this);
    name_edit->setMinimumWidth(name_edit->fontMetrics().averageCharWidth() * 32);
    name_on_check = CheckBox(QString(), fields.is_name_on, QStringLiteral("1033"), this);
    // The box has no text of its own and relies on its place beside the name field, so screen
    // readers need this name.
    name_on_check->setAccessibleName(QStringLiteral("Наименование"));
    id_edit = LineEdit(std::to_string(fields.id), QStringLiteral("1006"), this);
    // Shown for information only; ReadControls does not read it back.
    id_edit->setEnabled(false);
    description_edit = MultiLineEdit(fields.description, QStringLiteral("1056"), this);
    api_var_edit = MultiLineEdit(fields.api_var, QStringLiteral("1073"), this);

    auto *name_row = new QHBoxLayout;
    name_row->addWidget(name_edit, 1);
    name_row->addWidget(name_on_check);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование:"), name_row);
    form->addRow(QStringLiteral("ID:"), id_edit);
    form->addRow(QStringLiteral("Описание:"), description_edit);
    form->addRow(QStringLiteral("Переменная в API:"), api_var_edit);

    auto *kind_box = new QGroupBox(QStringLiteral("Тип связи"), this);
    // The boxes in this group take the group box as parent, as their layout belongs to it; they
    // are deleted along with it.
    optional_check =
        CheckBox(QStringLiteral("Опциональная"), fields.optional_rel, QStringLiteral("1020"), kind_box);
    aggregate_check =
        CheckBox(QStringLiteral("Агрегативная"), fields.aggregate, QStringLiteral("1028"), kind_box);
    derived_check =
        CheckBox(QStringLiteral("Вычисляемый"), fields.is_der_on, QStringLiteral("1062"), kind_box);
    der_edit = LineEdit(fields.der_string, QStringLiteral("1063"), kind_box);
    auto *kind_layout = new QVBoxLayout(kind_box);
    kind_layout->addWidget(optional_check);
    kind_layout->addWidget(aggregate_check);
    kind_layout->addWidget(derived_check);
    kind_layout->addWidget(der_edit);
    kind_layout->addStretch(1);

    auto *array_box = new QGroupBox(QStringLiteral("Параметры массива"), this);
    aggr_type_list = new QComboBox(array_box);
    aggr_type_list->setObjectName(QStringLiteral("1021"));
    aggr_type_list->addItems(
        {QStringLiteral("ARRAY"), QStringLiteral("BAG"), QStringLiteral("LIST"), QStringLiteral("SET")});
    // The stored kind is the item's index: 0 for ARRAY, 1 for BAG, 2 for LIST, 3 for SET.
    // Reordering the items would change the meaning of saved values. A number outside this range
    // leaves nothing selected, with the index at -1, which ReadControls checks for.
    aggr_type_list->setCurrentIndex(fields.aggr_type);
    low_edit = BoundEdit(fields.bound_low, QStringLiteral("1026"), array_box);
    high_edit = BoundEdit(fields.bound_hi, QStringLiteral("1022"), array_box);
    // Stands in the third column beside the upper bound and carries no text, hence the accessible
    // name that repeats the bound's label.
    bound_on_check = CheckBox(QString(), fields.is_bound_on, QStringLiteral("1030"), array_box);
    bound_on_check->setAccessibleName(QStringLiteral("До:"));
    aggr_opt_check =
        CheckBox(QStringLiteral("Опциональность"), fields.aggr_opt, QStringLiteral("1023"), array_box);
    unique_check = CheckBox(QStringLiteral("Уникальность"), fields.unique, QStringLiteral("1024"), array_box);
    auto *array_layout = new QGridLayout(array_box);
    array_layout->addWidget(new QLabel(QStringLiteral("Тип хранилища:"), array_box), 0, 0);
    array_layout->addWidget(aggr_type_list, 0, 1, 1, 2);
    array_layout->addWidget(new QLabel(QStringLiteral("От:"), array_box), 1, 0);
    array_layout->addWidget(low_edit, 1, 1);
    array_layout->addWidget(new QLabel(QStringLiteral("До:"), array_box), 2, 0);
    array_layout->addWidget(high_edit, 2, 1);
    array_layout->addWidget(bound_on_check, 2, 2);
    array_layout->addWidget(aggr_opt_check, 3, 0, 1, 3);
    array_layout->addWidget(unique_check, 4, 0, 1, 3);
    array_layout->setColumnStretch(1, 1);
    // Row 5 is empty and takes the spare height, so the five rows above stay together at the top.
    array_layout->setRowStretch(5, 1);

    auto *groups = new QHBoxLayout;
    groups->addWidget(kind_box, 1);
    groups->addWidget(array_box, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(groups);
    layout->addWidget(AddOkCancel(this));

    // Every check box and the kind list apply their rules at once.
    for (QCheckBox *check : {name_on_check, optional_check, aggregate_check, derived_check, bound_on_check,
                             aggr_opt_check, unique_check})
        connect(check, &QCheckBox::toggled, this, &CNormalProper::ApplyEnableRules);
    // The slot takes no arguments, so the signal's new index is dropped; ApplyEnableRules reads
    // the list itself.
    connect(aggr_type_list, &QComboBox::currentIndexChanged, this, &CNormalProper::ApplyEnableRules);

    name_edit->setFocus();
    // Nothing has been toggled since the connections were made, so the starting state has to be
    // applied by hand.
    ApplyEnableRules();
}

// Reads disabled controls as well, so a value greyed out by the rules is kept and returns when its
// control is enabled again. Members without a control, and the identifier, keep what the caller's
// copy holds.
void CNormalProper::ReadControls(NormalProperFields &into) const
{
    into.name = name_edit->text().toStdString();
    into.is_name_on = name_on_check->isChecked();
    into.description = description_edit->toPlainText().toStdString();
    into.api_var = api_var_edit->toPlainText().toStdString();
    into.optional_rel = optional_check->isChecked();
    into.aggregate = aggregate_check->isChecked();
    into.is_der_on = derived_check->isChecked();
    into.der_string = der_edit->text().toStdString();
    // A kind outside the list (a damaged file) stays as it was.
    if (aggr_type_list->currentIndex() >= 0)
        into.aggr_type = aggr_type_list->currentIndex();
    into.bound_low = low_edit->value();
    into.bound_hi = high_edit->value();
    into.is_bound_on = bound_on_check->isChecked();
    into.aggr_opt = aggr_opt_check->isChecked();
    into.unique = unique_check->isChecked();
}

// Starts from a copy of fields because ReadControls fills only part of it, and the rules get a
// complete set. Enabling or disabling a widget does not emit toggled, so this does not call
// itself. The boxes for the name, optional, aggregate and derived are not touched here, so a
// choice made in them can be taken back.
void CNormalProper::ApplyEnableRules()
{
    NormalProperFields current = fields;
    ReadControls(current);
    const NormalProperEnables on = NormalProperEnableRules(current);
    name_edit->setEnabled(on.name);
    der_edit->setEnabled(on.der_string);
    aggr_type_list->setEnabled(on.aggr_type);
    low_edit->setEnabled(on.bound_low);
    high_edit->setEnabled(on.bound_hi);
    bound_on_check->setEnabled(on.is_bound_on);
    aggr_opt_check->setEnabled(on.aggr_opt);
    unique_check->setEnabled(on.unique);
}

// A refusal by AcceptNormalProper returns early: the dialog stays open, the input stays on screen
// and fields keep their former values.
void CNormalProper::accept()
{
    NormalProperFields edited = fields;
    ReadControls(edited);
    if (!AcceptNormalProper(edited))
        return;
    // Must precede QDialog::accept, since that emits accepted() and ends the dialog, and Fields()
    // may be read right after.
    fields = std::move(edited);
    QDialog::accept();
}
