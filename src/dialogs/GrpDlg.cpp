/*
 * Keeps a list of group names that the user can add to and delete from, each change going into the
 * private fields at once. After a successful change the list is rebuilt from SortedGroups. The
 * delete field and the list follow each other: a click copies the name into the field, and typing
 * there selects a row. The selecting flag keeps the second direction from triggering the first.
 */
#include "dialogs/GrpDlg.h"

#include "app/controls/CommandButton.h"
#include "app/controls/OkCancel.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CGrpDlg::CGrpDlg(const GrpDlgFields &initial, QWidget *parent) : QDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Группы"));

    new_edit = new QLineEdit(this);
    new_edit->setObjectName(QStringLiteral("1077"));
    QPushButton *create =
        MakeCommandButton(QStringLiteral("Создать новую группу"), QStringLiteral("1074"), this);
    delete_edit = new QLineEdit(this);
    delete_edit->setObjectName(QStringLiteral("1076"));
    QPushButton *remove = MakeCommandButton(QStringLiteral("Удалить группу"), QStringLiteral("1075"), this);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("1015"));
    auto *label = new QLabel(QStringLiteral("Список существующих групп:"), this);
    label->setBuddy(list);

    auto *grid = new QGridLayout;
    grid->addWidget(new_edit, 0, 0);
    grid->addWidget(create, 0, 1);
    grid->addWidget(delete_edit, 1, 0);
    grid->addWidget(remove, 1, 1);
    grid->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    layout->addWidget(AddOkCancel(this));

    connect(create, &QPushButton::clicked, this, &CGrpDlg::OnCreate);
    connect(remove, &QPushButton::clicked, this, &CGrpDlg::OnDelete);
    // textChanged also fires for setText, so a name copied from a clicked row comes back through
    // SelectTyped as if typed.
    connect(delete_edit, &QLineEdit::textChanged, this, &CGrpDlg::SelectTyped);
    // Skipped while SelectTyped moves the selection, or the row's name would replace what the user
    // is typing. Empty text arrives when no row is current and must not wipe the field.
    connect(list, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        if (!selecting && !text.isEmpty())
            delete_edit->setText(text);
    });
    Fill();
    resize(380, 360);
    new_edit->setFocus();
}

void CGrpDlg::Fill()
{
    list->clear();
    for (const std::string &group : SortedGroups(fields))
        list->addItem(QString::fromStdString(group));
}

// The field is emptied whether or not CreateGroup takes the name; the list is rebuilt only if it
// does.
void CGrpDlg::OnCreate()
{
    if (CreateGroup(fields, new_edit->text().toStdString()))
        Fill();
    new_edit->clear();
}

void CGrpDlg::OnDelete()
{
    const QListWidgetItem *item = list->currentItem();
    // A row can be current without being selected, so both are tested. An empty string tells
    // DeleteGroup that no row is selected.
    const std::string selected = item && item->isSelected() ? item->text().toStdString() : std::string();
    if (!DeleteGroup(fields, delete_edit->text().toStdString(), selected))
        return;
    Fill();
    // Cleared after Fill, so that the SelectTyped call this sets off looks through the rebuilt
    // rows and not the old ones.
    delete_edit->clear();
}

// The names are gathered in row order, which lets the index from GroupToSelect serve as the row
// number. A negative result leaves no row current or selected.
void CGrpDlg::SelectTyped(const QString &text)
{
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row)
        names.push_back(list->item(row)->text().toStdString());
    // Covers every selection change below. If typing "ab" picked the row "abc", the field would
    // otherwise turn into "abc" in mid-word.
    selecting = true;
    const int row = GroupToSelect(names, text.toStdString());
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
    selecting = false;
}
