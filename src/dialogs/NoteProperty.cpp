/*
 * Edits a note's text in one large field. No copy of the fields is kept: the text lives in the
 * edit, and Fields() reads it afresh on each call. It therefore returns the typed text after
 * Cancel too, and the caller has to look at the dialog's result.
 */
#include "dialogs/NoteProperty.h"

#include "app/controls/OkCancel.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CNoteProperty::CNoteProperty(const NotePropertyFields &fields, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Свойства "));

    text_edit = new QPlainTextEdit(this);
    text_edit->setObjectName(QStringLiteral("1001"));
    // Lines run on to the right as typed; Enter starts a new one.
    text_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Setting the text this way also resets the undo history, so undo cannot go back past the
    // loaded note.
    text_edit->setPlainText(QString::fromStdString(fields.text));

    auto *buttons = AddOkCancel(this);
    // Changes only the caption; the button keeps its role and still rejects.
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_edit, 1);
    layout->addWidget(buttons);
    resize(360, 220);
}

NotePropertyFields CNoteProperty::Fields() const
{
    return NotePropertyFields{text_edit->toPlainText().toStdString()};
}
