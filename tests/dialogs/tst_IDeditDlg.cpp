/*
 * Tests the integer prompt dialog: it shows the given caption, label and value, and OK either
 * stores the entered number or refuses and stays open.
 */
#include "dialogs/IDeditDlg.h"
#include "FindControl.h"

#include "support/ScriptedUserInterface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestIDeditDlg : public QObject
{
    Q_OBJECT
private slots:
    void showsCaptionLabelAndValue()
    {
        CIDeditDlg dialog(IntegerPromptFields{"Идентификатор", "Новый ID:", 42});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Идентификатор"));
        QCOMPARE(Child<QLabel>(dialog, "1070")->text(), QStringLiteral("Новый ID:"));
        QCOMPARE(Child<QLineEdit>(dialog, "1014")->text(), QStringLiteral("42"));
    }

    void okReturnsTheEnteredInteger()
    {
        CIDeditDlg dialog(IntegerPromptFields{});
        dialog.show();
        // A negative number checks that the sign is accepted as well as the digits.
        Child<QLineEdit>(dialog, "1014")->setText("-17");
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().value, -17);
    }

    void okRefusesAnEmptyField()
    {
        ScriptedUserInterface ui;
        // The starting value 5 is distinct from 0, so the last check can tell a kept value from an
        // empty field read as zero.
        CIDeditDlg dialog(IntegerPromptFields{"", "", 5});
        dialog.show();
        Child<QLineEdit>(dialog, "1014")->clear();
        Child<QPushButton>(dialog, "IDOK")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(dialog.Fields().value, 5);
    }
};

QTEST_MAIN(TestIDeditDlg)
#include "tst_IDeditDlg.moc"
