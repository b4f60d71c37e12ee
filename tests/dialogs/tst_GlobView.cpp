/*
 * Drives the object view dialog through its real widgets and checks both what it shows and what
 * its Fields() hold after OK. A local Fields() builds four classes with distinct values, so a
 * mix-up of indexes shows at once. One set of controls serves all four classes: the combo box 1074
 * picks the class, and the tests switch it to prove that edits land in the class shown and stay
 * there.
 */
#include "dialogs/GlobView.h"
#include "FindControl.h"

#include "platform/FontChoice.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/ColorSelectFields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

GlobViewFields Fields()
{
    GlobViewFields fields;
    // The last width, 60, lies above the spin box maximum of 50 that the first test expects, so it
    // covers a stored value beyond the normal range.
    const int widths[4] = {1, 2, 3, 60};
    for (int i = 0; i < 4; ++i) {
        fields.obj_width[i] = widths[i];
        fields.default_font[i].lfFaceName = "Face" + std::to_string(i);
        fields.default_font[i].lfHeight = -35;
        fields.font_size[i] = 30 + i;
    }
    return fields;
}

void TypeWidth(QDialog &dialog, const QString &text)
{
    // Writes to the spin box's inner line edit, as setValue() would clamp to the range and could
    // not express an empty text.
    Child<QSpinBox>(dialog, "1076")->findChild<QLineEdit *>()->setText(text);
}

} // namespace

class TestGlobView : public QObject
{
    Q_OBJECT
private slots:
    void opensOnTheFirstClass()
    {
        CGlobView dialog(Fields());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки вида объектов"));
        auto *classes = Child<QComboBox>(dialog, "1074");
        QCOMPARE(classes->count(), 4);
        QCOMPARE(classes->itemText(3), QStringLiteral("Связи атрибутов"));
        QCOMPARE(classes->currentIndex(), 0);
        QCOMPARE(Child<QSpinBox>(dialog, "1076")->value(), 1);
        QCOMPARE(Child<QSpinBox>(dialog, "1076")->maximum(), 50);
        QCOMPARE(Child<QLabel>(dialog, "1078")->text(), QStringLiteral("Face0"));
        QCOMPARE(Child<QLabel>(dialog, "1079")->text(), QStringLiteral("30"));
    }

    void anEditedWidthSurvivesSwitchingClassesAndOkKeepsIt()
    {
        CGlobView dialog(Fields());
        dialog.show();
        auto *classes = Child<QComboBox>(dialog, "1074");
        classes->setCurrentIndex(3);
        QCOMPARE(Child<QSpinBox>(dialog, "1076")->value(), 60); // wider than the arrows reach
        QCOMPARE(Child<QLabel>(dialog, "1078")->text(), QStringLiteral("Face3"));
        TypeWidth(dialog, QStringLiteral("3"));
        classes->setCurrentIndex(0);
        TypeWidth(dialog, QString()); // no digits: 0
        classes->setCurrentIndex(3);
        QCOMPARE(Child<QSpinBox>(dialog, "1076")->value(), 3);
        // The step starts from the 3 that was typed before the class switches, so class 3 ends at
        // 4, while the untouched class 1 keeps its 2.
        Child<QSpinBox>(dialog, "1076")->stepUp();
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().obj_width[3], 4);
        QCOMPARE(dialog.Fields().obj_width[0], 0);
        QCOMPARE(dialog.Fields().obj_width[1], 2);
    }

    void colourAndFontActOnTheClassShown()
    {
        ScriptedUserInterface ui;
        ui.on_color_select = [](ColorSelectFields &colors) {
            colors.obj_color = RGB(255, 0, 0);
            return true;
        };
        ui.on_choose_font = [](FontChoice &choice) {
            // The size is given in tenths of a point: 140 must appear as 14, both in the label and
            // in font_size.
            choice = {"Chosen", 140, 400, false};
            return true;
        };
        CGlobView dialog(Fields());
        Child<QComboBox>(dialog, "1074")->setCurrentIndex(2);
        Child<QPushButton>(dialog, "1018")->click();
        Child<QPushButton>(dialog, "1008")->click();
        QCOMPARE(Child<QLabel>(dialog, "1078")->text(), QStringLiteral("Chosen"));
        QCOMPARE(Child<QLabel>(dialog, "1079")->text(), QStringLiteral("14"));
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.Fields().obj_color[2], RGB(255, 0, 0));
        // The neighbouring class must keep its colour, which shows that only index 2 was written.
        QCOMPARE(dialog.Fields().obj_color[1], COLORREF(0));
        QCOMPARE(dialog.Fields().default_font[2].lfFaceName, std::string("Chosen"));
        QCOMPARE(dialog.Fields().font_size[2], 14);
    }
};

QTEST_MAIN(TestGlobView)
#include "tst_GlobView.moc"
