/*
 * Shows one entity's properties for editing and hands them back once OK passes AcceptEntityProper.
 * The constructor fills the controls from a private copy of the fields, and accept() reads them
 * into a second copy that replaces the first only on success. The order list beside the form is
 * display only: it is rebuilt from the entity whenever its mode changes. That mode goes into the
 * private copy at once, without waiting for OK.
 */
#include "dialogs/EntityProper.h"

#include "app/controls/CompactTextEdit.h"
#include "app/controls/OkCancel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The field strings are treated as UTF-8: fromStdString decodes them here and toStdString encodes
// them again in ReadControls, so both directions must stay paired.
QPlainTextEdit *MultiLineEdit(const std::string &text, const QString &id, QWidget *parent)
{
    auto *edit = new CCompactTextEdit(QString::fromStdString(text), 3, parent);
    edit->setObjectName(id);
    return edit;
}

// The id becomes the object name, by which findChild can reach the widget; it is not shown to the
// user.
QLineEdit *LineEdit(const std::string &text, const QString &id, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(id);
    return edit;
}

} // namespace

CEntityProper::CEntityProper(const EntityProperFields &initial, QWidget *parent)
    : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Свойства"));

    id_edit = LineEdit(std::to_string(fields.id), QStringLiteral("1064"), this);
    // Disabled because the identifier is only shown here; ReadControls leaves it out, so it passes
    // through OK unchanged.
    id_edit->setEnabled(false);
    abstract_check = new QCheckBox(QStringLiteral("Абстрактный суперкласс"), this);
    abstract_check->setObjectName(QStringLiteral("1015"));
    abstract_check->setChecked(fields.abstract);
    name_edit = LineEdit(fields.name, QStringLiteral("1014"), this);
    description_edit = MultiLineEdit(fields.description, QStringLiteral("1057"), this);
    api_var_edit = MultiLineEdit(fields.api_var, QStringLiteral("1073"), this);
    prefix_edit = LineEdit(fields.prefix, QStringLiteral("1085"), this);

    group_list = new QComboBox(this);
    group_list->setObjectName(QStringLiteral("1069"));
    for (const std::string &group : fields.groups)
        group_list->addItem(QString::fromStdString(group));
    // Adding items to an empty combo selects the first one, so an entity without a group needs an
    // explicit -1. currentText() is then empty, and the empty group survives reading back. With
    // groups A and B and the group B, the index becomes 1.
    group_list->setCurrentIndex(
        fields.group.empty() ? -1
                             : group_list->findText(QString::fromStdString(fields.group), Qt::MatchExactly));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Идентификатор:"), id_edit);
    form->addRow(QString(), abstract_check);
    form->addRow(QStringLiteral("Наименование:"), name_edit);
    form->addRow(QStringLiteral("Описание:"), description_edit);
    form->addRow(QStringLiteral("Переменная в API:"), api_var_edit);
    form->addRow(QStringLiteral("Префикс:"), prefix_edit);
    form->addRow(QStringLiteral("Группа:"), group_list);

    order_mode = new QComboBox(this);
    order_mode->setObjectName(QStringLiteral("1051"));
    order_mode->addItem(QStringLiteral("Родители"));
    order_mode->addItem(QStringLiteral("Атрибуты"));
    // The constants double as combo indexes, so the two items above must stay in the order of
    // their values. A mode other than ORDER_PARENTS is shown as attributes.
    order_mode->setCurrentIndex(fields.order_mode == ORDER_PARENTS ? ORDER_PARENTS : ORDER_ATTRIBUTES);
    order_list = new QListWidget(this);
    order_list->setObjectName(QStringLiteral("1017"));
    order_list->setMinimumWidth(order_list->fontMetrics().averageCharWidth() * 24);
    // The order is read here, not changed: the move buttons are never shown.
    up_button = new QPushButton(QStringLiteral("Вверх"), this);
    up_button->setObjectName(QStringLiteral("1058"));
    up_button->hide();
    down_button = new QPushButton(QStringLiteral("Вниз"), this);
    down_button->setObjectName(QStringLiteral("1018"));
    down_button->hide();
    auto *move_row = new QHBoxLayout;
    move_row->addWidget(up_button);
    move_row->addWidget(down_button);
    auto *order_layout = new QVBoxLayout;
    order_layout->addWidget(order_mode);
    order_layout->addWidget(order_list, 1);
    order_layout->addLayout(move_row);

    auto *columns = new QHBoxLayout;
    columns->addLayout(form, 3);
    columns->addLayout(order_layout, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(AddOkCancel(this));

    // The mode was set before the signal below is connected, so the first filling has to be asked
    // for.
    FillOrderList();
    // The mode is stored before the refill because FillOrderList takes it from fields, not from
    // the combo.
    connect(order_mode, &QComboBox::currentIndexChanged, this, [this](int mode) {
        fields.order_mode = mode;
        FillOrderList();
    });
    name_edit->setFocus();
}

// Rebuilds the list from scratch. Clearing comes before the entity test, so a dialog without an
// entity ends with an empty list and not with old rows.
void CEntityProper::FillOrderList()
{
    order_list->clear();
    if (!fields.entity)
        return;
    for (const std::string &entry : EntityOrderList(*fields.entity, fields.order_mode))
        order_list->addItem(QString::fromStdString(entry));
}

// Overwrites only what the user can edit here. The caller passes a copy of fields, so that the
// identifier, the group names and the entity keep their values.
void CEntityProper::ReadControls(EntityProperFields &into) const
{
    into.name = name_edit->text().toStdString();
    into.abstract = abstract_check->isChecked();
    into.description = description_edit->toPlainText().toStdString();
    into.api_var = api_var_edit->toPlainText().toStdString();
    into.prefix = prefix_edit->text().toStdString();
    into.group = group_list->currentText().toStdString();
    into.order_mode = order_mode->currentIndex();
}

// Works on a copy: when AcceptEntityProper refuses, the dialog stays open with the user's input on
// screen and fields as they were.
void CEntityProper::accept()
{
    EntityProperFields edited = fields;
    ReadControls(edited);
    if (!AcceptEntityProper(edited))
        return;
    // Stored before QDialog::accept, which ends the dialog and emits accepted(); whoever reads
    // Fields() from then on gets the new values.
    fields = std::move(edited);
    QDialog::accept();
}
