/*
 * Edits the page size, the margins and the number of pages in each direction. All input is plain
 * text until OK: accept() parses the numbers one by one into a copy of the fields, stopping at the
 * first that fails. The page sizes stay text and are left to AcceptPageSetup. Only when that
 * agrees does the copy replace the private fields.
 */
#include "dialogs/PageSetup.h"

#include "app/controls/OkCancel.h"
#include "platform/IntegerField.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

// Upper limit for the page count in each direction, so at most 20 by 20 pages.
constexpr int largest_count = 20;

// Offers preset sizes but takes other text as well, which is why the fields keep the sizes as
// strings.
QComboBox *SizeCombo(const std::string &text, const QString &id, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(id);
    combo->setEditable(true);
    // Without this, pressing Enter would add the typed size to the drop-down list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems({QStringLiteral("210"), QStringLiteral("297"), QStringLiteral("320"),
                     QStringLiteral("594"), QStringLiteral("640"), QStringLiteral("1188")});
    // The line edit exists only once the combo is editable. The limit also cuts text set by code,
    // so "12345" would show as "1234".
    combo->lineEdit()->setMaxLength(4);
    // Comes after addItems, which selects the first item and would put 210 in the field.
    combo->setEditText(QString::fromStdString(text));
    return combo;
}

// Has no validator, so anything can be typed; the check waits for Read at OK.
QLineEdit *NumberEdit(int value, const QString &id, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(id);
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 10);
    return edit;
}

// The number in edit, or nothing after the message that it is none.
std::optional<int> Read(QLineEdit *edit, int low = INT_MIN, int high = INT_MAX)
{
    // Without limits from the caller the whole int range is allowed. On failure the field gets the
    // focus with its text selected, so typing replaces the bad entry.
    const std::optional<int> value = ReadIntegerField(edit->text().toStdString(), low, high);
    if (!value) {
        edit->setFocus();
        edit->selectAll();
    }
    return value;
}

} // namespace

CPageSetup::CPageSetup(const PageSetupFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Установки страницы"));

    height_combo = SizeCombo(fields.height_text, QStringLiteral("height"), this);
    width_combo = SizeCombo(fields.width_text, QStringLiteral("width"), this);
    auto *size_form = new QFormLayout;
    size_form->addRow(QStringLiteral("Высота страницы:"), height_combo);
    size_form->addRow(QStringLiteral("Ширина страницы:"), width_combo);

    const PageMargins &m = fields.margins;
    // Values, object names, labels and margin_edits share one order: top, bottom, left, right. The
    // pointer array in accept() repeats it, so a change here must be made there too.
    const int margins[4] = {m.top, m.bottom, m.left, m.right};
    const QString margin_ids[4] = {QStringLiteral("margin_top"), QStringLiteral("margin_bottom"),
                                   QStringLiteral("margin_left"), QStringLiteral("margin_right")};
    const QString margin_labels[4] = {QStringLiteral("Верхний"), QStringLiteral("Нижний"),
                                      QStringLiteral("Левый"), QStringLiteral("Правый")};
    auto *margin_box = new QGroupBox(QStringLiteral("Отступы"), this);
    auto *margin_form = new QFormLayout(margin_box);
    for (int i = 0; i < 4; ++i) {
        margin_edits[i] = NumberEdit(margins[i], margin_ids[i], margin_box);
        margin_form->addRow(margin_labels[i], margin_edits[i]);
    }

    auto *count_box = new QGroupBox(QStringLiteral("Количество страниц"), this);
    // page_rows is the count along X and page_cols the count along Y; accept() reads them back
    // with the same pairing.
    rows_edit = NumberEdit(fields.page_rows, QStringLiteral("pages_x"), count_box);
    cols_edit = NumberEdit(fields.page_cols, QStringLiteral("pages_y"), count_box);
    auto *count_form = new QFormLayout(count_box);
    count_form->addRow(QStringLiteral("По оси Х:"), rows_edit);
    count_form->addRow(QStringLiteral("По оси Y:"), cols_edit);

    auto *groups = new QHBoxLayout;
    groups->addWidget(margin_box);
    groups->addWidget(count_box, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(size_form);
    layout->addLayout(groups);
    layout->addWidget(AddOkCancel(this));
    height_combo->setFocus();
}

void CPageSetup::accept()
{
    // Values are gathered in a copy, so a failure halfway, say at the third margin, leaves fields
    // without the first two.
    PageSetupFields edited = fields;
    edited.height_text = height_combo->currentText().toStdString();
    edited.width_text = width_combo->currentText().toStdString();
    // Points into the copy in the order of margin_edits, so index i means the same margin in both
    // arrays.
    int *margins[4] = {&edited.margins.top, &edited.margins.bottom, &edited.margins.left,
                       &edited.margins.right};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = Read(margin_edits[i]);
        if (!value)
            return;
        *margins[i] = *value;
    }
    // The counts are parsed with the limits 1 and 20, unlike the margins, for which Read sets no
    // narrower range than int.
    const std::optional<int> rows = Read(rows_edit, 1, largest_count);
    if (!rows)
        return;
    const std::optional<int> cols = Read(cols_edit, 1, largest_count);
    if (!cols)
        return;
    edited.page_rows = *rows;
    edited.page_cols = *cols;
    // Runs last, when every number has been parsed, so it gets a complete set; a refusal keeps the
    // dialog open.
    if (!AcceptPageSetup(edited))
        return;
    // Done before QDialog::accept, so that Fields() is up to date when accepted() is emitted.
    fields = std::move(edited);
    QDialog::accept();
}
