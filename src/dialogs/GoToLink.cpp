/*
 * Lists the page references that match the typed text and hands the selected one back through
 * fields. Each edit of the filter stores the text in fields and runs Fill, which rebuilds shown
 * and the list together. Every list row carries its index into shown, and accept uses that index
 * to copy the page and name into fields before closing.
 */
#include "dialogs/GoToLink.h"

#include "app/controls/OkCancel.h"
#include "app/controls/SortListCtrl.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CGoToLink::CGoToLink(const GoToLinkFields &initial, QWidget *parent)
    : CqelResizableDialog(parent), fields(initial)
{
    setWindowTitle(QStringLiteral("Переход по ссылке"));
    filter_edit = new QLineEdit(QString::fromStdString(fields.filter), this);
    filter_edit->setObjectName(QStringLiteral("1001"));
    auto *label = new QLabel(QStringLiteral("Выберите страницу для перехода:"), this);
    label->setBuddy(filter_edit);

    list = new CSortListCtrl(this);
    list->setObjectName(QStringLiteral("1015"));
    list->InsertColumn(0, QStringLiteral("Имя"));
    list->InsertColumn(1, QStringLiteral("Стр"), CSortListCtrl::LVCFMT_RIGHT);
    list->SetColumnNumeric(1);
    list->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(filter_edit);
    layout->addWidget(list, 1);
    layout->addWidget(AddOkCancel(this));

    connect(filter_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        fields.filter = text.toStdString();
        Fill();
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    // The filter text was set before textChanged was connected, so the first fill has to be called
    // here.
    Fill();
    resize(360, 320);
    filter_edit->setFocus();
}

void CGoToLink::Fill()
{
    list->DeleteAllItems();
    shown = ShownGoToLinkRows(fields);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int at = list->InsertItem(list->GetItemCount(), QString::fromStdString(shown[i].name));
        list->SetItemText(at, 1, QString::number(shown[i].page));
        list->SetItemData(at, static_cast<std::int64_t>(i));
    }
}

void CGoToLink::accept()
{
    const int row = list->GetSelectedRow();
    if (row < 0)
        return;
    // Sorting moves list rows but not the entries of shown: row 0 may stand for shown[2], so the
    // row's data gives the index, not its position.
    const GoToLinkRow &chosen = shown[static_cast<std::size_t>(list->GetItemData(row))];
    fields.page = chosen.page;
    fields.name = chosen.name;
    QDialog::accept();
}

bool CGoToLink::eventFilter(QObject *watched, QEvent *event)
{
    // The name takes 78 per cent of the list's width, the page 12.
    if (watched == list->viewport() && event->type() == QEvent::Resize) {
        // Integer division rounds down: a viewport of 333 pixels gives columns of 259 and 39,
        // leaving 35 free.
        const int width = list->viewport()->width();
        list->setColumnWidth(0, width * 78 / 100);
        list->setColumnWidth(1, width * 12 / 100);
    }
    return CqelResizableDialog::eventFilter(watched, event);
}
