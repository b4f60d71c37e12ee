/*
 * Tests the dialog that edits a relation's name, description, derivation and array parameters.
 * Each test starts from SetAttribute(), alters it where needed, works the widgets and reads the
 * result from Fields(). The check boxes and the kind combo decide which controls are enabled, so
 * the order of clicks matters: a control has to be enabled before a click on it has any effect. OK
 * runs checks that may report a message and leave the dialog open with its fields unchanged, while
 * Cancel skips them.
 */
#include "dialogs/NormalProper.h"
#include "FindControl.h"

#include "support/ScriptedUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

NormalProperFields SetAttribute()
{
    NormalProperFields fields;
    fields.name = "size";
    fields.is_name_on = true;
    fields.id = 31;
    fields.description = "d";
    fields.api_var = "v";
    fields.aggregate = true;
    // Index 3 is SET in the kind combo. The upper bound is given here, but is_bound_on is not set,
    // so the control for it starts out disabled.
    fields.aggr_type = 3;
    fields.bound_low = 1;
    fields.bound_hi = 10;
    // Holds the names already taken. The attribute's own name, "size", is not among them, so OK
    // does not clash with it.
    fields.attr_names = {"weight"};
    return fields;
}

// The enabled state of the array controls, in the order 1021 1026 1022 1030 1023 1024.
QList<bool> ArrayEnables(QWidget &dialog)
{
    // The lookup asks for plain QWidget because the list mixes a combo box, spin boxes and check
    // boxes. isEnabled() is also false when a parent is disabled, so switching off the whole group
    // reads the same as switching off each control.
    return {Child<QWidget>(dialog, "1021")->isEnabled(), Child<QWidget>(dialog, "1026")->isEnabled(),
            Child<QWidget>(dialog, "1022")->isEnabled(), Child<QWidget>(dialog, "1030")->isEnabled(),
            Child<QWidget>(dialog, "1023")->isEnabled(), Child<QWidget>(dialog, "1024")->isEnabled()};
}

void ClickOk(QWidget &dialog)
{
    Child<QPushButton>(dialog, "IDOK")->click();
}

} // namespace

class TestNormalProper : public QObject
{
    Q_OBJECT
private slots:
    void showsTheFields()
    {
        CNormalProper dialog(SetAttribute());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки связи"));
        QCOMPARE(Child<QLineEdit>(dialog, "1009")->text(), QStringLiteral("size"));
        QVERIFY(Child<QCheckBox>(dialog, "1033")->isChecked());
        auto *id = Child<QLineEdit>(dialog, "1006");
        QCOMPARE(id->text(), QStringLiteral("31"));
        // The identifier is shown for information only and cannot be edited here.
        QVERIFY(!id->isEnabled());
        QCOMPARE(Child<QPlainTextEdit>(dialog, "1056")->toPlainText(), QStringLiteral("d"));
        QCOMPARE(Child<QPlainTextEdit>(dialog, "1073")->toPlainText(), QStringLiteral("v"));
        QCOMPARE(Child<QCheckBox>(dialog, "1020")->text(), QStringLiteral("Опциональная"));
        QCOMPARE(Child<QCheckBox>(dialog, "1028")->text(), QStringLiteral("Агрегативная"));
        QVERIFY(Child<QCheckBox>(dialog, "1028")->isChecked());
        QCOMPARE(Child<QCheckBox>(dialog, "1062")->text(), QStringLiteral("Вычисляемый"));
        QCOMPARE(Child<QCheckBox>(dialog, "1023")->text(), QStringLiteral("Опциональность"));
        QCOMPARE(Child<QCheckBox>(dialog, "1024")->text(), QStringLiteral("Уникальность"));
        auto *kinds = Child<QComboBox>(dialog, "1021");
        QCOMPARE(kinds->count(), 4);
        QCOMPARE(kinds->itemText(0), QStringLiteral("ARRAY"));
        QCOMPARE(kinds->itemText(3), QStringLiteral("SET"));
        QCOMPARE(kinds->currentIndex(), 3);
        QCOMPARE(Child<QSpinBox>(dialog, "1026")->value(), 1);
        // The upper bound is displayed even while its check box is off.
        QCOMPARE(Child<QSpinBox>(dialog, "1022")->value(), 10);
        QCOMPARE(Child<QSpinBox>(dialog, "1026")->minimum(), 0);

        QStringList titles;
        for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
            titles << box->title();
        // This comparison also fixes the order of the two group boxes, while the labels below are
        // only searched for and may come in any order.
        QCOMPARE(titles, (QStringList{"Тип связи", "Параметры массива"}));
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        for (const char *text :
             {"Наименование:", "ID:", "Описание:", "Переменная в API:", "Тип хранилища:", "От:", "До:"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    }

    void arrayParametersFollowTheirChecks()
    {
        NormalProperFields fields = SetAttribute();
        fields.aggregate = false;
        CNormalProper dialog(fields);
        dialog.show();
        using Enables = QList<bool>;
        // Not an aggregate: the whole group is off.
        QCOMPARE(ArrayEnables(dialog), (Enables{false, false, false, false, false, false}));

        Child<QCheckBox>(dialog, "1028")->click(); // SET, no upper bound
        // SET allows neither of the last two boxes, 1023 and 1024. The upper bound 1022 waits for
        // its own check 1030, which is already enabled.
        QCOMPARE(ArrayEnables(dialog), (Enables{true, true, false, true, false, false}));
        Child<QCheckBox>(dialog, "1030")->click();
        QCOMPARE(ArrayEnables(dialog), (Enables{true, true, true, true, false, false}));
        Child<QComboBox>(dialog, "1021")->setCurrentIndex(0); // ARRAY
        // The kind alone decides the last two boxes: ARRAY enables both, LIST only uniqueness
        // (1024), and BAG and SET neither.
        QCOMPARE(ArrayEnables(dialog), (Enables{true, true, true, true, true, true}));
        Child<QComboBox>(dialog, "1021")->setCurrentIndex(2); // LIST
        QCOMPARE(ArrayEnables(dialog), (Enables{true, true, true, true, false, true}));
        Child<QComboBox>(dialog, "1021")->setCurrentIndex(1); // BAG
        QCOMPARE(ArrayEnables(dialog), (Enables{true, true, true, true, false, false}));
        // Clearing the aggregate check overrides the rest: 1022 goes off although its own check
        // 1030 is still set.
        Child<QCheckBox>(dialog, "1028")->click();
        QCOMPARE(ArrayEnables(dialog), (Enables{false, false, false, false, false, false}));
    }

    void nameAndDerivationFollowTheirChecks()
    {
        CNormalProper dialog(SetAttribute());
        dialog.show();
        QVERIFY(Child<QLineEdit>(dialog, "1009")->isEnabled());
        QVERIFY(!Child<QLineEdit>(dialog, "1063")->isEnabled());
        // Each check governs one line edit: 1033 the name in 1009, and 1062 the derivation in
        // 1063. The first starts on and the second off, so a single click on each reverses both.
        Child<QCheckBox>(dialog, "1033")->click();
        QVERIFY(!Child<QLineEdit>(dialog, "1009")->isEnabled());
        Child<QCheckBox>(dialog, "1062")->click();
        QVERIFY(Child<QLineEdit>(dialog, "1063")->isEnabled());
    }

    void okReturnsTheEditedFields()
    {
        ScriptedUserInterface ui;
        NormalProperFields fields = SetAttribute();
        fields.aggr_opt = true; // kept while its box is disabled
        CNormalProper dialog(fields);
        dialog.show();
        Child<QLineEdit>(dialog, "1009")->setText(QStringLiteral("mass"));
        Child<QCheckBox>(dialog, "1020")->click();
        Child<QCheckBox>(dialog, "1062")->click();
        Child<QLineEdit>(dialog, "1063")->setText(QStringLiteral("a * b"));
        // LIST has to be chosen before 1024 is clicked further down, because click() does nothing
        // on a disabled button and SET keeps that box disabled.
        Child<QComboBox>(dialog, "1021")->setCurrentIndex(2);
        Child<QSpinBox>(dialog, "1026")->setValue(2);
        Child<QCheckBox>(dialog, "1030")->click();
        // The new limits, 2 and 5, satisfy the rule that the upper one must be greater than the
        // lower, so OK raises no message.
        Child<QSpinBox>(dialog, "1022")->setValue(5);
        Child<QCheckBox>(dialog, "1024")->click();
        Child<QPlainTextEdit>(dialog, "1056")->setPlainText(QStringLiteral("масса"));
        ClickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ui.messages.empty());
        const NormalProperFields &out = dialog.Fields();
        QCOMPARE(out.name, std::string("mass"));
        QVERIFY(out.optional_rel);
        QVERIFY(out.is_der_on);
        QCOMPARE(out.der_string, std::string("a * b"));
        QCOMPARE(out.aggr_type, 2);
        QCOMPARE(out.bound_low, 2);
        QCOMPARE(out.bound_hi, 5);
        QVERIFY(out.is_bound_on);
        QVERIFY(out.unique);
        // LIST disables the optionality box, yet its stored value must come back unchanged and not
        // be reset to false.
        QVERIFY(out.aggr_opt);
        QCOMPARE(out.description, std::string("масса"));
        QCOMPARE(out.id, 31);
        // A successful OK appends the accepted name to the taken ones, so the caller gets a list
        // that already includes "mass".
        QCOMPARE(out.attr_names, (std::vector<std::string>{"weight", "mass"}));
    }

    // Qt Test pairs this function with checksOfOk() by the _data suffix and runs that slot once
    // for each row.
    void checksOfOk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bound_on");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("message");
        // The name "mass" is free, so only the limits can be refused: 4 is not greater than 4.
        QTest::newRow("upper equals lower")
            << "mass" << true << 4 << 4 << "Верхний предел меньше или равен нижнему";
        // The limits are equal here too, 0 and 0, but the bound is switched off and only the name
        // is reported.
        QTest::newRow("taken name") << "weight" << false << 0 << 0 << "Атрибут с таким именем уже существует";
    }
    void checksOfOk()
    {
        QFETCH(QString, name);
        QFETCH(bool, bound_on);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, message);
        ScriptedUserInterface ui;
        NormalProperFields fields = SetAttribute();
        fields.is_bound_on = bound_on;
        CNormalProper dialog(fields);
        dialog.show();
        Child<QLineEdit>(dialog, "1009")->setText(name);
        Child<QSpinBox>(dialog, "1026")->setValue(low);
        Child<QSpinBox>(dialog, "1022")->setValue(high);
        ClickOk(dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), message);
        // A refused OK must not add the name; the list still holds just "weight".
        QCOMPARE(dialog.Fields().attr_names.size(), std::size_t(1));
    }

    void nameRuleYesKeepsTheDialogWithoutFurtherMessage()
    {
        ScriptedUserInterface ui;
        ui.answers = {IDYES};
        CNormalProper dialog(SetAttribute());
        dialog.show();
        // The whole name differs from the taken "weight", so the message comes from the rule on
        // characters and not from the one on duplicates.
        Child<QLineEdit>(dialog, "1009")->setText(QStringLiteral("weight-2"));
        ClickOk(dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui.messages.size(), std::size_t(1));
        // Only the beginning is compared, which leaves the list of characters after it free to
        // change.
        QVERIFY(QString::fromStdString(ui.messages[0].text)
                    .startsWith(QStringLiteral("В именах объектов нельзя использовать символы: ")));
    }

    void unknownKindIsKept()
    {
        ScriptedUserInterface ui;
        NormalProperFields fields = SetAttribute();
        fields.aggr_type = 7;
        CNormalProper dialog(fields);
        dialog.show();
        // The combo has entries 0 to 3, so 7 matches none and nothing is selected. OK must then
        // keep the 7 and not store the combo's -1.
        QCOMPARE(Child<QComboBox>(dialog, "1021")->currentIndex(), -1);
        ClickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().aggr_type, 7);
    }

    void cancelRejects()
    {
        ScriptedUserInterface ui;
        CNormalProper dialog(SetAttribute());
        dialog.show();
        // "weight" is taken and would be refused by OK. With Cancel no message appears, and the
        // typed name does not reach the fields.
        Child<QLineEdit>(dialog, "1009")->setText(QStringLiteral("weight"));
        Child<QPushButton>(dialog, "IDCANCEL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(ui.messages.empty());
        QCOMPARE(dialog.Fields().name, std::string("size"));
    }
};

QTEST_MAIN(TestNormalProper)
#include "tst_NormalProper.moc"
