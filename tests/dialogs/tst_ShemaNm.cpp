/*
 * Qt tests that drive the schema name dialog through its child widgets: they start it from a
 * ShemaNmFields, type into the line edits, click IDOK and read the outcome back through Fields().
 * A good version closes the dialog with the new values, while text that is not a whole
 * non-negative number leaves it open with one message.
 */
#include "dialogs/ShemaNm.h"
#include "FindControl.h"

#include "support/ScriptedUserInterface.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestShemaNm : public QObject
{
    Q_OBJECT
private slots:
    void okTakesTheNameAndTheVersion()
    {
        CShemaNm dialog(ShemaNmFields{"Old", 3});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Имя схемы"));
        QCOMPARE(Child<QLineEdit>(dialog, "version")->text(), QStringLiteral("3"));
        dialog.show();
        Child<QLineEdit>(dialog, "name")->setText(QStringLiteral("Схема_1"));
        Child<QLineEdit>(dialog, "version")->setText(QStringLiteral("12"));
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().shema_name, std::string("Схема_1"));
        QCOMPARE(dialog.Fields().shema_ver, 12);
    }

    void aVersionThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("letters") << "v2";
        QTest::newRow("negative") << "-1";
        QTest::newRow("empty") << "";
    }
    void aVersionThatIsNoNumberIsRefused()
    {
        QFETCH(QString, version);
        // Must exist before the click, so that the refusal lands in ui.messages where it can be
        // counted.
        ScriptedUserInterface ui;
        CShemaNm dialog(ShemaNmFields{"Old", 3});
        dialog.show();
        Child<QLineEdit>(dialog, "name")->setText(QStringLiteral("New"));
        Child<QLineEdit>(dialog, "version")->setText(version);
        Child<QPushButton>(dialog, "IDOK")->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text),
                 QStringLiteral("Введите целое неотрицательное число."));
        // The name New was acceptable by itself, yet it must not be stored when the version next
        // to it is refused.
        QCOMPARE(dialog.Fields().shema_name, std::string("Old"));
    }
};

QTEST_MAIN(TestShemaNm)
#include "tst_ShemaNm.moc"
