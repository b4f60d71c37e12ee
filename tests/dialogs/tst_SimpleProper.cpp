/*
 * Qt tests for the dialog that picks a simple data type from a combo box. A type code goes in
 * through SimpleProperFields, the list shows its keyword, and after IDOK the chosen code is read
 * back from Fields(), while IDCANCEL rejects.
 */
#include "dialogs/SimpleProper.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class TestSimpleProper : public QObject
{
    Q_OBJECT
private slots:
    void listsTheKeywordsInCodeOrder()
    {
        CSimpleProper dialog(SimpleProperFields{5});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Простой тип данных"));
        auto *list = dialog.findChild<QComboBox *>(QStringLiteral("1006"));
        QVERIFY(list);
        // The position in the list is the type code itself, so reordering would change what a code
        // means: code 5 must show INTEGER, and choosing index 6, REAL, must return 6.
        const QStringList expected = {"BINARY", "BOOLEAN", "LOGICAL", "STRING",
                                      "NUMBER", "INTEGER", "REAL",    "INTEGRATEDBIN"};
        QCOMPARE(list->count(), expected.size());
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->itemText(i), expected[i]);
        QCOMPARE(list->currentText(), QStringLiteral("INTEGER"));
    }

    void okReturnsTheSelectedCode()
    {
        CSimpleProper dialog(SimpleProperFields{5});
        dialog.show();
        dialog.findChild<QComboBox *>(QStringLiteral("1006"))->setCurrentIndex(6);
        dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().type, 6);
    }

    void cancelRejects()
    {
        CSimpleProper dialog(SimpleProperFields{0});
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("IDCANCEL"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestSimpleProper)
#include "tst_SimpleProper.moc"
