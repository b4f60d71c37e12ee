/*
 * Shows the entries of a ComplexTypesEditor and turns button clicks into calls on it. The dialog
 * keeps no data of its own: each editing call reports whether something changed, and Apply() then
 * refills the list from the editor. Edits reach the editor at once, and this class does not undo
 * them on Cancel.
 */
#include "dialogs/DICTProper.h"

#include "app/controls/CommandButton.h"
#include "app/controls/OkCancel.h"
#include "export/ComplexTypesEditor.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The editor is held by reference and must outlive the dialog.
CDICTProper::CDICTProper(ComplexTypesEditor &working, QWidget *parent) : QDialog(parent), editor(working)
{
    setWindowTitle(QStringLiteral("Комплексные типы для формата DICT"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("list"));
    auto *add = MakeCommandButton(QStringLiteral("Добавить"), QStringLiteral("add"), this);
    auto *remove = MakeCommandButton(QStringLiteral("Удалить"), QStringLiteral("remove"), this);
    auto *change = MakeCommandButton(QStringLiteral("Изменить"), QStringLiteral("change"), this);
    auto *id = MakeCommandButton(QStringLiteral("ID"), QStringLiteral("id"), this);
    auto *save_ws = MakeCommandButton(QStringLiteral("Сохранить WS"), QStringLiteral("save_ws"), this);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {add, remove, change, id, save_ws})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *grid = new QGridLayout;
    grid->addWidget(list, 0, 0);
    grid->addLayout(buttons, 0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(AddOkCancel(this));

    connect(add, &QPushButton::clicked, this, [this] { Apply(editor.Add()); });
    // Without a selection the editor is called with -1, so it is the editor that deals with that
    // case.
    connect(remove, &QPushButton::clicked, this, [this] { Apply(editor.Remove(SelectedIndex())); });
    connect(change, &QPushButton::clicked, this, [this] { Apply(editor.Change(SelectedIndex())); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { Apply(editor.Change(SelectedIndex())); });
    connect(id, &QPushButton::clicked, this, [this] { Apply(editor.EditId(SelectedIndex())); });
    // The result of saving is not passed to Apply(), so the list is not refilled.
    connect(save_ws, &QPushButton::clicked, this, [this] { editor.SaveWs(); });
    Fill();
    resize(420, 300);
}

int CDICTProper::SelectedIndex() const
{
    const QListWidgetItem *item = list->currentItem();
    // The index comes from the item's data, where Fill() put it, and not from its row in the list.
    // An item that is current but not selected counts as no selection.
    return item != nullptr && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void CDICTProper::Apply(bool changed)
{
    // An unchanged list is left alone, because refilling would lose the selection.
    if (changed)
        Fill();
}

void CDICTProper::Fill()
{
    // Deletes the old items, so item pointers from before this call are no longer valid.
    list->clear();
    for (const ComplexTypesEditor::Entry &entry : editor.Entries()) {
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(QString::fromStdString(entry.text), list);
        item->setData(Qt::UserRole, entry.index);
    }
}
