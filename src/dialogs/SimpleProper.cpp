/*
 * Lets the user choose a simple type from a drop-down list whose row numbers serve as the type
 * codes, so the incoming code selects a row and the current row is handed back.
 */
#include "dialogs/SimpleProper.h"

#include "app/controls/OkCancel.h"
#include "symbols/Simple.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

CSimpleProper::CSimpleProper(const SimpleProperFields &fields, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Простой тип данных"));

    auto *group = new QGroupBox(QStringLiteral("Тип"), this);
    type_list = new QComboBox(group);
    type_list->setObjectName(QStringLiteral("1006"));
    // In code order: the entry's index is the type code.
    for (int code = 0; code < SIMPLE_TYPE_COUNT; ++code)
        type_list->addItem(QString::fromStdString(CSimple::Keyword(code)));
    type_list->setCurrentIndex(fields.type);
    auto *group_layout = new QVBoxLayout(group);
    group_layout->addWidget(type_list);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(AddOkCancel(this));
    setMinimumWidth(260);
}

SimpleProperFields CSimpleProper::Fields() const
{
    // Read from the list at each call, also after a cancel, so the caller has to check the
    // dialog's result before using it.
    return SimpleProperFields{type_list->currentIndex()};
}
