/*
 * Tests the page setup dialog, which takes a page size, four margins and the number of pages in
 * two directions. The tests write texts through Set(), press OK and look at the outcome: either
 * the dialog closes and Fields() holds the parsed values, or one message appears, the window stays
 * open and the fields keep their old content. The refusals are table-driven, one faulty field per
 * row on an otherwise valid setup.
 */
#include "dialogs/PageSetup.h"
#include "FindControl.h"

#include "support/ScriptedUserInterface.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

PageSetupFields Fields()
{
    // The height comes first, then the width. The fourth margin is the right one, as the first
    // test finds 13 in margin_right.
    return {"210", "297", {10, 11, 12, 13}, 2, 3};
}

void Set(QDialog &dialog, const char *id, const QString &text)
{
    // The page sizes are combo boxes and the other fields are line edits, so the combo is tried
    // first. setEditText() enters free text without choosing an item from the list.
    if (auto *combo = dialog.findChild<QComboBox *>(QString::fromLatin1(id)))
        combo->setEditText(text);
    else
        Child<QLineEdit>(dialog, id)->setText(text);
}

} // namespace

class TestPageSetup : public QObject
{
    Q_OBJECT
private slots:
    void showsThePageTheMarginsAndTheCounts()
    {
        CPageSetup dialog(Fields());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Установки страницы"));
        auto *height = Child<QComboBox>(dialog, "height");
        QCOMPARE(height->currentText(), QStringLiteral("210"));
        QCOMPARE(height->count(), 6);
        QCOMPARE(height->itemText(5), QStringLiteral("1188"));
        QCOMPARE(Child<QComboBox>(dialog, "width")->currentText(), QStringLiteral("297"));
        QCOMPARE(Child<QLineEdit>(dialog, "margin_right")->text(), QStringLiteral("13"));
        QCOMPARE(Child<QLineEdit>(dialog, "pages_x")->text(), QStringLiteral("2"));
        QCOMPARE(Child<QLineEdit>(dialog, "pages_y")->text(), QStringLiteral("3"));
        Set(dialog, "height", QStringLiteral("123456"));
        QCOMPARE(height->currentText(), QStringLiteral("1234")); // four characters at most
    }

    void okTakesTheFields()
    {
        ScriptedUserInterface ui;
        CPageSetup dialog(Fields());
        dialog.show();
        Set(dialog, "height", QStringLiteral("594"));
        // A negative margin is accepted as it stands.
        Set(dialog, "margin_top", QStringLiteral("-5"));
        Set(dialog, "pages_x", QStringLiteral("3"));
        Set(dialog, "pages_y", QStringLiteral("1"));
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ui.messages.empty());
        const PageSetupFields &fields = dialog.Fields();
        QCOMPARE(fields.height_text, std::string("594"));
        QCOMPARE(fields.margins.top, -5);
        QCOMPARE(fields.margins.right, 13);
        // The field pages_x ends up in page_rows and pages_y in page_cols; the different values 3
        // and 1 would reveal a swap.
        QCOMPARE(fields.page_rows, 3);
        QCOMPARE(fields.page_cols, 1);
    }

    void refusalsKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("height 40") << "height"
                                   << "40"
                                   << "Неверная высота страницы";
        // A bottom margin of 190 leaves 20 of the height of 210, and the top margin takes at least
        // 10 of that.
        QTest::newRow("margins") << "margin_bottom"
                                 << "190"
                                 << "Неверные вертикальные отступы ";
        QTest::newRow("no number") << "margin_left"
                                   << "x"
                                   << "Введите целое число.";
        // With the row after it, this tests just outside both ends of the range 1 to 20: 21 and 0.
        QTest::newRow("21 pages") << "pages_y"
                                  << "21"
                                  << "Введите целое число от 1 до 20.";
        QTest::newRow("no pages") << "pages_x"
                                  << "0"
                                  << "Введите целое число от 1 до 20.";
    }
    void refusalsKeepTheDialogOpen()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedUserInterface ui;
        CPageSetup dialog(Fields());
        dialog.show();
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid throughout the call.
        Set(dialog, field.toLatin1().constData(), text);
        Child<QPushButton>(dialog, "IDOK")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), message);
        // In the row with height 40 this shows that the refused text was not stored.
        QCOMPARE(dialog.Fields().height_text, std::string("210"));
    }
};

// Supplies main(), which runs the private slots as tests. The .moc include after it is needed
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestPageSetup)
#include "tst_PageSetup.moc"
