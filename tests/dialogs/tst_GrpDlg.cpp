/*
 * Tests the group dialog, which creates, finds and deletes named groups in a list. The tests type
 * into its two line edits, click its buttons, and then compare the visible list, the recorded
 * messages and the resulting fields. Two orders are kept apart: the list is sorted for display,
 * while the returned groups stay in the order in which they were given and added.
 */
#include "dialogs/GrpDlg.h"
#include "FindControl.h"

#include "support/ScriptedUserInterface.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList Entries(QDialog &dialog)
{
    auto *list = Child<QListWidget>(dialog, "1015");
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
}

QString Selected(QDialog &dialog)
{
    // An empty result stands for no selection, which lets a test compare it directly with a null
    // QString.
    const QList<QListWidgetItem *> items = Child<QListWidget>(dialog, "1015")->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

} // namespace

class TestGrpDlg : public QObject
{
    Q_OBJECT
private slots:
    void createAddsToTheSortedListAndEmptiesTheField()
    {
        ScriptedUserInterface ui;
        CGrpDlg dialog(GrpDlgFields{{"beta", "Alpha"}});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Группы"));
        QCOMPARE(Entries(dialog), (QStringList{"Alpha", "beta"}));
        auto *name = Child<QLineEdit>(dialog, "1077");
        name->setText(QStringLiteral("Гамма"));
        Child<QPushButton>(dialog, "1074")->click();
        // Duplicates are judged with case: "alpha" is accepted beside "Alpha", whereas the second
        // "beta" is refused. That refusal accounts for the single message, and it empties the
        // field too.
        name->setText(QStringLiteral("alpha"));
        Child<QPushButton>(dialog, "1074")->click();
        name->setText(QStringLiteral("beta"));
        Child<QPushButton>(dialog, "1074")->click();
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), QStringLiteral("Такая группа уже существует!"));
        QVERIFY(name->text().isEmpty());
        QCOMPARE(Entries(dialog), (QStringList{"Alpha", "alpha", "beta", "Гамма"}));
        Child<QPushButton>(dialog, "IDOK")->click();
        QCOMPARE(dialog.Fields().groups, (std::vector<std::string>{"beta", "Alpha", "Гамма", "alpha"}));
    }

    void typingSelectsAndClickingFillsTheField()
    {
        CGrpDlg dialog(GrpDlgFields{{"Alpha", "alphabet", "beta"}});
        auto *field = Child<QLineEdit>(dialog, "1076");
        // The prefix match respects case, so "al" passes over "Alpha" and selects "alphabet". The
        // selection made by typing must not write back into the field, or the user's text would be
        // replaced halfway through a word.
        field->setText(QStringLiteral("al"));
        QCOMPARE(Selected(dialog), QStringLiteral("alphabet"));
        QCOMPARE(field->text(), QStringLiteral("al"));
        field->setText(QStringLiteral("AL"));
        QCOMPARE(Selected(dialog), QString());
        field->clear();
        QCOMPARE(Selected(dialog), QString());
        // Row 2 is "beta" in the sorted list. A selection made in the list, unlike one made by
        // typing, does fill the field.
        Child<QListWidget>(dialog, "1015")->setCurrentRow(2);
        QCOMPARE(field->text(), QStringLiteral("beta"));
        QCOMPARE(Selected(dialog), QStringLiteral("beta"));
    }

    void deleteAsksAndRemovesTheSelectedGroup()
    {
        ScriptedUserInterface ui;
        ui.answers = {IDYES};
        CGrpDlg dialog(GrpDlgFields{{"Alpha", "alphabet", "beta"}});
        auto *field = Child<QLineEdit>(dialog, "1076");
        // "alph" is only a prefix, so the question and the removal must both use the selected
        // "alphabet" and not the typed text.
        field->setText(QStringLiteral("alph"));
        Child<QPushButton>(dialog, "1075")->click();
        QCOMPARE(QString::fromStdString(ui.messages.at(0).text),
                 QStringLiteral("Вы действительно хотите удалить группу 'alphabet'?"));
        QCOMPARE(Entries(dialog), (QStringList{"Alpha", "beta"}));
        QVERIFY(field->text().isEmpty());

        field->setText(QStringLiteral("gamma"));
        Child<QPushButton>(dialog, "1075")->click();
        QCOMPARE(QString::fromStdString(ui.messages.at(1).text),
                 QStringLiteral("Такой группы не существует!"));
        QVERIFY(field->text().isEmpty());
        QCOMPARE(Entries(dialog), (QStringList{"Alpha", "beta"}));
    }
};

QTEST_MAIN(TestGrpDlg)
#include "tst_GrpDlg.moc"
