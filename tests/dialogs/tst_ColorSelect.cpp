/*
 * Checks how the colour dialog shows two colours, changes them through a picker and reports them
 * back. The picker is the replaceable callback pick_color, so the tests answer it with a lambda
 * and no window waits for input. Button 1002 goes with swatch 1004 and obj_color, button 1003 with
 * swatch 1005 and txt_color. The mixed flag decides whether the swatches are filled at all before
 * a colour is picked.
 */
#include "dialogs/ColorSelect.h"

#include <QFrame>
#include <QPushButton>
#include <QtTest>

namespace {

// The dialog must own a QFrame of this name, since the callers use the result directly.
QFrame *Swatch(CColorSelect &dialog, const char *id)
{
    return dialog.findChild<QFrame *>(QString::fromLatin1(id));
}

// Both conditions are needed: a palette holds a Window colour even when the frame does not paint
// it, so a blank swatch is told by autoFillBackground being off.
bool Shows(QFrame *swatch, const QColor &color)
{
    return swatch->autoFillBackground() && swatch->palette().color(QPalette::Window) == color;
}

} // namespace

class TestColorSelect : public QObject
{
    Q_OBJECT
private slots:
    void swatchesShowTheCallersColours()
    {
        CColorSelect dialog(ColorSelectFields{RGB(255, 0, 0), RGB(0, 0, 255), false});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выбор цвета"));
        QVERIFY(Shows(Swatch(dialog, "1004"), QColor(255, 0, 0)));
        QVERIFY(Shows(Swatch(dialog, "1005"), QColor(0, 0, 255)));
    }

    void mixedKeepsTheSwatchesBlankUntilAColourIsPicked()
    {
        CColorSelect dialog(ColorSelectFields{0, 0, true});
        QVERIFY(!Swatch(dialog, "1004")->autoFillBackground());
        QVERIFY(!Swatch(dialog, "1005")->autoFillBackground());

        QColor offered;
        // An engaged optional means a colour was chosen, nullopt that the picker was cancelled.
        // The lambda writes to a local by reference, so it must not be called after this test
        // returns.
        dialog.pick_color = [&](const QColor &initial, QWidget *) -> std::optional<QColor> {
            offered = initial;
            return QColor(10, 20, 30);
        };
        dialog.findChild<QPushButton *>(QStringLiteral("1003"))->click();
        // A default QColor is invalid and differs from black, so this also proves that the
        // callback ran and was given the caller's txt_color of 0.
        QCOMPARE(offered, QColor(0, 0, 0));
        QVERIFY(Shows(Swatch(dialog, "1005"), QColor(10, 20, 30)));
        // One pick ends the mixed state for both swatches: the one not picked appears too, with
        // the colour the caller passed.
        QVERIFY(Shows(Swatch(dialog, "1004"), QColor(0, 0, 0))); // the caller's colour, black

        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const ColorSelectFields fields = dialog.Fields();
        QCOMPARE(fields.txt_color, RGB(10, 20, 30));
        QCOMPARE(fields.obj_color, COLORREF(0));
        QVERIFY(!fields.mixed);
    }

    void cancelledPickerChangesNothing()
    {
        CColorSelect dialog(ColorSelectFields{RGB(1, 2, 3), 0, true});
        dialog.pick_color = [](const QColor &, QWidget *) -> std::optional<QColor> { return std::nullopt; };
        dialog.findChild<QPushButton *>(QStringLiteral("1002"))->click();
        QVERIFY(!Swatch(dialog, "1004")->autoFillBackground());
        // Fields() is read without pressing OK; the caller's colour and the mixed flag are both
        // still as passed in.
        QCOMPARE(dialog.Fields().obj_color, RGB(1, 2, 3));
        QVERIFY(dialog.Fields().mixed);
    }
};

QTEST_MAIN(TestColorSelect)
#include "tst_ColorSelect.moc"
