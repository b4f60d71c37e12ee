/*
 * Checks the small dialog that asks for the name of a data type. The tests put a name into edit
 * 1001, press OK or Cancel and compare the result, the recorded messages and the returned fields.
 * The one ground for refusal tested here is a name already in used_names; an accepted name is
 * appended to that list. A ScriptedUserInterface is created before the dialog wherever a message
 * could appear.
 */
#include "dialogs/DefProper.h"

#include "support/ScriptedUserInterface.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The order is caption, name and used names. The name being edited is not in the used names, so
// confirming it unchanged would not count as a clash.
DefProperFields Fields(const std::string &name)
{
    return DefProperFields{"Пользовательский тип данных", name, {"Person", "Colour"}};
}

// Replaces the whole text of the edit before pressing OK. Whether the dialog closed is left to the
// caller, which must have shown it first if it wants to check isVisible().
void Confirm(CDefProper &dialog, const QString &name)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("1001"))->setText(name);
    dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
}

} // namespace

class TestDefProper : public QObject
{
    Q_OBJECT
private slots:
    void showsTheCaptionAndTheName()
    {
        CDefProper dialog(Fields("Length"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Пользовательский тип данных"));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("1001"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("Length"));
        auto *form = dialog.findChild<QFormLayout *>();
        QVERIFY(form);
        // labelForField gives the label of the row as a plain QWidget, or null for a field without
        // one, hence the cast and the check after it.
        auto *label = qobject_cast<QLabel *>(form->labelForField(edit));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Имя типа данных:"));
        for (const char *id : {"IDOK", "IDCANCEL"}) {
            auto *button = dialog.findChild<QPushButton *>(QString::fromLatin1(id));
            QVERIFY(button);
            QVERIFY(button->isFlat());
            QVERIFY(!button->icon().isNull());
        }
    }

    void takenNameIsRefusedAndTheDialogStays()
    {
        ScriptedUserInterface ui;
        CDefProper dialog(Fields("Length"));
        dialog.show();
        Confirm(dialog, QStringLiteral("Person"));
        QVERIFY(dialog.isVisible());
        // Rejected is also the result a QDialog starts with, so it is isVisible() above that
        // proves the dialog is still open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text),
                 QStringLiteral("Сущность с таким именем уже существует"));
        QCOMPARE(ui.messages[0].type, MB_OK);
        // A refused name must not be appended, or a second attempt would run against a longer
        // list.
        QCOMPARE(dialog.Fields().used_names, (std::vector<std::string>{"Person", "Colour"}));
    }

    // "person" is accepted beside the used "Person", as the two differ in case.
    void comparisonIsCaseSensitive()
    {
        ScriptedUserInterface ui;
        CDefProper dialog(Fields("Length"));
        dialog.show();
        Confirm(dialog, QStringLiteral("person"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ui.messages.empty());
    }

    // No character rule: blanks, hyphens and an empty name pass silently.
    void newNameEndsTheList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Length");
        QTest::newRow("forbidden characters") << QStringLiteral("length-in mm");
        QTest::newRow("empty") << QString();
        QTest::newRow("cyrillic") << QStringLiteral("Длина");
    }
    void newNameEndsTheList()
    {
        QFETCH(QString, name);
        ScriptedUserInterface ui;
        CDefProper dialog(Fields("Length"));
        dialog.show();
        Confirm(dialog, name);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ui.messages.empty());
        QCOMPARE(QString::fromStdString(dialog.Fields().name), name);
        // The new name comes last, after the existing ones in their old order. This holds for the
        // empty name too, which adds an empty entry.
        QCOMPARE(dialog.Fields().used_names,
                 (std::vector<std::string>{"Person", "Colour", name.toStdString()}));
    }

    // The edit already holds "Other" when Cancel is pressed, so the old name in Fields() shows
    // that typing alone does not change the fields.
    void cancelKeepsTheFields()
    {
        ScriptedUserInterface ui;
        CDefProper dialog(Fields("Length"));
        dialog.show();
        dialog.findChild<QLineEdit *>(QStringLiteral("1001"))->setText(QStringLiteral("Other"));
        dialog.findChild<QPushButton *>(QStringLiteral("IDCANCEL"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.Fields().name, std::string("Length"));
        QCOMPARE(dialog.Fields().used_names.size(), std::size_t(2));
    }
};

QTEST_MAIN(TestDefProper)
#include "tst_DefProper.moc"
