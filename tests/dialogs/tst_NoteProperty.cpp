/*
 * Tests the note dialog, a multi-line text editor with OK and Cancel. The text must come back
 * exactly as typed, line breaks included, and may be empty.
 */
#include "dialogs/NoteProperty.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class TestNoteProperty : public QObject
{
    Q_OBJECT
private slots:
    void showsTheTextAndReturnsItAsTyped()
    {
        CNoteProperty dialog(NotePropertyFields{"первая\nвторая"});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Свойства "));
        auto *edit = dialog.findChild<QPlainTextEdit *>(QStringLiteral("1001"));
        // Stops the test here if the editor is missing, before the pointer is used.
        QVERIFY(edit);
        QCOMPARE(edit->toPlainText(), QStringLiteral("первая\nвторая"));
        QCOMPARE(dialog.Fields().text, std::string("первая\nвторая"));

        dialog.show();
        edit->setFocus();
        // With everything selected, the first typed character replaces the old two lines, so the
        // result holds only the new text.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Hello"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("world"));
        QVERIFY(dialog.isVisible()); // Enter starts a line, it does not close
        dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().text, std::string("Hello\nworld"));
    }

    void acceptsAnEmptyText()
    {
        CNoteProperty dialog(NotePropertyFields{"note"});
        dialog.show();
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("1001"))->clear();
        dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An empty note is a valid result: OK closes the dialog and does not fall back to the old
        // "note".
        QCOMPARE(dialog.Fields().text, std::string());
    }

    void cancelIsCaptionedCancel()
    {
        CNoteProperty dialog(NotePropertyFields{});
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("IDCANCEL"));
        // The caption is expected in English, although the window title is Russian.
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        dialog.show();
        cancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestNoteProperty)
#include "tst_NoteProperty.moc"
