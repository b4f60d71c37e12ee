/*
 * Tests the property dialog of an entity against a small diagram built in memory. Diagram owns the
 * document, the view, two entities and the lines between them, and its Fields() fills the dialog
 * input with a pointer to the entity. The dialog reads the order list of attributes and supertypes
 * through that pointer, while the other values travel by copy in EntityProperFields. OK runs a
 * check for used names and a question about forbidden characters, both answered through
 * ScriptedUserInterface.
 */
#include "dialogs/EntityProper.h"
#include "FindControl.h"

#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "view/VorlinView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList Entries(const QListWidget *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// Pressing OK does not always close the dialog: a used name or a forbidden character can keep it
// open, so callers check the result themselves.
void ClickOk(QWidget &dialog)
{
    Child<QPushButton>(dialog, "IDOK")->click();
}

// An entity with two attributes (positions 1 and 0) and one supertype.
struct Diagram
{
    Diagram()
    {
        // The view got the document in its constructor; this sets the link in the other direction.
        doc.view = &view;
        entity.name = "Person";
        entity.id = 42;
        supertype.name = "Animal";
        age.name = "age";
        age.start_rect = &entity;
        // The positions run against the order in which the lines are attached below, so a list in
        // plain attachment order would give "age" first and fail.
        age.my_pos = 1;
        height.name = "height";
        height.start_rect = &entity;
        height.my_pos = 0;
        // An inheritance line starts at the supertype and ends at the subtype, whereas an
        // attribute line starts at its own entity. The supertype's name is therefore found at the
        // start of the line.
        parent.start_rect = &supertype;
        parent.end_rect = &entity;
        entity.attached_lines.Add(&age);
        entity.attached_lines.Add(&parent);
        entity.attached_lines.Add(&height);
        // These match the lines attached above, two attributes and one supertype, and have to be
        // adjusted when a line is added here.
        entity.normal_max = 2;
        entity.inherit_max = 1;
    }

    // The entity's own name is not among the used names, so it can be confirmed unchanged. The
    // result points into this Diagram, which must therefore outlive the dialog.
    EntityProperFields Fields() const
    {
        EntityProperFields fields;
        fields.name = entity.name;
        fields.used_names = {"Car", "Colour"};
        fields.abstract = true;
        fields.id = entity.id;
        fields.description = "a human";
        fields.api_var = "person";
        fields.prefix = "p_";
        fields.groups = {"Core", "Extra"};
        fields.group = "Extra";
        fields.entity = &entity;
        return fields;
    }

    // The order of the members matters: the view takes the address of the document and the symbols
    // take that of the view, and members are built in the order of declaration.
    CVorlinDoc doc;
    CVorlinView view{&doc};
    CEntity entity{&view, false};
    CEntity supertype{&view, false};
    CNormal age{&view, false};
    CNormal height{&view, false};
    CInherit parent{&view, false};
};

} // namespace

class TestEntityProper : public QObject
{
    Q_OBJECT
private slots:
    void showsTheFieldsWithTheirLabels()
    {
        Diagram diagram;
        CEntityProper dialog(diagram.Fields());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Свойства"));

        auto *form = dialog.findChild<QFormLayout *>();
        QVERIFY(form);
        // Gives an empty text for a field without a label, so a lost label shows up as a failed
        // comparison and not as a crash.
        const auto labelOf = [&](QWidget *field) {
            auto *label = qobject_cast<QLabel *>(form->labelForField(field));
            return label ? label->text() : QString();
        };
        auto *id = Child<QLineEdit>(dialog, "1064");
        QCOMPARE(id->text(), QStringLiteral("42"));
        // The identifier is displayed but cannot be edited.
        QVERIFY(!id->isEnabled());
        QCOMPARE(labelOf(id), QStringLiteral("Идентификатор:"));
        auto *abstract = Child<QCheckBox>(dialog, "1015");
        QCOMPARE(abstract->text(), QStringLiteral("Абстрактный суперкласс"));
        QVERIFY(abstract->isChecked());
        QCOMPARE(Child<QLineEdit>(dialog, "1014")->text(), QStringLiteral("Person"));
        QCOMPARE(labelOf(Child<QLineEdit>(dialog, "1014")), QStringLiteral("Наименование:"));
        QCOMPARE(Child<QPlainTextEdit>(dialog, "1057")->toPlainText(), QStringLiteral("a human"));
        QCOMPARE(labelOf(Child<QPlainTextEdit>(dialog, "1057")), QStringLiteral("Описание:"));
        QCOMPARE(Child<QPlainTextEdit>(dialog, "1073")->toPlainText(), QStringLiteral("person"));
        QCOMPARE(labelOf(Child<QPlainTextEdit>(dialog, "1073")), QStringLiteral("Переменная в API:"));
        QCOMPARE(Child<QLineEdit>(dialog, "1085")->text(), QStringLiteral("p_"));
        QCOMPARE(labelOf(Child<QLineEdit>(dialog, "1085")), QStringLiteral("Префикс:"));
        auto *groups = Child<QComboBox>(dialog, "1069");
        QCOMPARE(labelOf(groups), QStringLiteral("Группа:"));
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->currentText(), QStringLiteral("Extra"));
    }

    void moveButtonsStayHidden()
    {
        Diagram diagram;
        CEntityProper dialog(diagram.Fields());
        dialog.show();
        // Waits until the window is really on screen, so that isVisible() being false for the
        // buttons means they were hidden and not merely that their dialog is.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(Child<QPushButton>(dialog, "1058")->text(), QStringLiteral("Вверх"));
        QCOMPARE(Child<QPushButton>(dialog, "1018")->text(), QStringLiteral("Вниз"));
        QVERIFY(!Child<QPushButton>(dialog, "1058")->isVisible());
        QVERIFY(!Child<QPushButton>(dialog, "1018")->isVisible());
    }

    // Index 1, the attributes, is preset. "height" has position 0 and "age" position 1, which
    // gives their order; index 0 lists the supertype by name. Switching back must rebuild the same
    // list without leaving "Animal" in it.
    void orderListStartsWithTheAttributesAndSwitches()
    {
        Diagram diagram;
        CEntityProper dialog(diagram.Fields());
        auto *mode = Child<QComboBox>(dialog, "1051");
        auto *list = Child<QListWidget>(dialog, "1017");
        QCOMPARE(mode->count(), 2);
        QCOMPARE(mode->itemText(0), QStringLiteral("Родители"));
        QCOMPARE(mode->itemText(1), QStringLiteral("Атрибуты"));
        QCOMPARE(mode->currentIndex(), 1);
        QCOMPARE(Entries(list), (QStringList{"height", "age"}));
        mode->setCurrentIndex(0);
        QCOMPARE(Entries(list), (QStringList{"Animal"}));
        mode->setCurrentIndex(1);
        QCOMPARE(Entries(list), (QStringList{"height", "age"}));
    }

    void okReturnsTheEditedFields()
    {
        ScriptedUserInterface ui;
        Diagram diagram;
        CEntityProper dialog(diagram.Fields());
        dialog.show();
        Child<QLineEdit>(dialog, "1014")->setText(QStringLiteral("Человек"));
        Child<QCheckBox>(dialog, "1015")->setChecked(false);
        // The line break has to come back as a single "\n" in the description.
        Child<QPlainTextEdit>(dialog, "1057")->setPlainText(QStringLiteral("two\nlines"));
        Child<QPlainTextEdit>(dialog, "1073")->setPlainText(QStringLiteral("human"));
        Child<QLineEdit>(dialog, "1085")->setText(QStringLiteral("h_"));
        // Index 0 is "Core", while the dialog opened on "Extra", so the returned group must come
        // from the combo box.
        Child<QComboBox>(dialog, "1069")->setCurrentIndex(0);
        ClickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(ui.messages.empty());
        const EntityProperFields &fields = dialog.Fields();
        QCOMPARE(fields.name, std::string("Человек"));
        QVERIFY(!fields.abstract);
        QCOMPARE(fields.description, std::string("two\nlines"));
        QCOMPARE(fields.api_var, std::string("human"));
        QCOMPARE(fields.prefix, std::string("h_"));
        QCOMPARE(fields.group, std::string("Core"));
        // The accepted name is appended to the used names, just as it was typed.
        QCOMPARE(fields.used_names, (std::vector<std::string>{"Car", "Colour", "Человек"}));
    }

    void emptyGroupSelectsNothing()
    {
        ScriptedUserInterface ui;
        Diagram diagram;
        EntityProperFields fields = diagram.Fields();
        fields.group.clear();
        CEntityProper dialog(fields);
        dialog.show();
        // A QComboBox selects its first entry by itself when it is filled, so the dialog has to
        // reset the index to -1. Otherwise OK would quietly put the entity into "Core".
        QCOMPARE(Child<QComboBox>(dialog, "1069")->currentIndex(), -1);
        ClickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().group, std::string());
    }

    void takenNameKeepsTheDialogOpen()
    {
        ScriptedUserInterface ui;
        Diagram diagram;
        CEntityProper dialog(diagram.Fields());
        dialog.show();
        Child<QLineEdit>(dialog, "1014")->setText(QStringLiteral("Colour"));
        ClickOk(dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text),
                 QStringLiteral("Сущность с таким именем уже существует"));
        // The refused name was not added, so the list still has its two entries and the next
        // attempt starts from the same state.
        QCOMPARE(dialog.Fields().used_names.size(), std::size_t(2));

        // The same dialog can go on after a refusal, and the entity's own name is accepted because
        // it is not in the used names.
        Child<QLineEdit>(dialog, "1014")->setText(QStringLiteral("Person"));
        ClickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Fields().name, std::string("Person"));
    }

    // The answers work in an unexpected direction: Yes confirms the ban and keeps the dialog open,
    // No lets the name through and closes it.
    void nameRuleQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Yes forbids the name") << IDYES << false;
        QTest::newRow("No keeps it") << IDNO << true;
    }
    void nameRuleQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        ScriptedUserInterface ui;
        // The answer has to be queued before OK is pressed, because the question is asked and
        // answered within that click.
        ui.answers = {answer};
        Diagram diagram;
        CEntityProper dialog(diagram.Fields());
        dialog.show();
        Child<QLineEdit>(dialog, "1014")->setText(QStringLiteral("my-entity"));
        ClickOk(dialog);
        QCOMPARE(ui.messages.size(), std::size_t(1));
        // Only the beginning is compared, so the list of characters that follows can change
        // without breaking the test.
        QVERIFY(QString::fromStdString(ui.messages[0].text)
                    .startsWith(QStringLiteral("В именах объектов нельзя использовать символы: ")));
        // The type can carry further flags such as an icon, so the button bits are masked out
        // before comparing.
        QCOMPARE(ui.messages[0].type & MB_BUTTON_MASK, MB_YESNO);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
    }

    // The edited name is dropped and no question appears, so Cancel runs neither of the name
    // checks.
    void cancelRejects()
    {
        ScriptedUserInterface ui;
        Diagram diagram;
        CEntityProper dialog(diagram.Fields());
        dialog.show();
        Child<QLineEdit>(dialog, "1014")->setText(QStringLiteral("Other"));
        Child<QPushButton>(dialog, "IDCANCEL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.Fields().name, std::string("Person"));
        QVERIFY(ui.messages.empty());
    }
};

QTEST_MAIN(TestEntityProper)
#include "tst_EntityProper.moc"
