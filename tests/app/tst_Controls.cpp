/*
 * Checks the app's dialog controls by building real widgets and reading back what they show, sort,
 * return or draw. The tests keep no shared state: each slot creates its own objects, so they can
 * run in any order. The list tests put rows in with Fill and read a column back with Column after
 * sorting, inserting or deleting. The picture tests render icons or images and look at single
 * pixels or count the matching ones. Dialog tests queue a click first and then enter the modal
 * loop, which that click has to end.
 */
#include "app/controls/CompactTextEdit.h"
#include "app/controls/FadedIconEngine.h"
#include "app/controls/ImageTools.h"
#include "app/controls/OkCancel.h"
#include "app/controls/QelButton.h"
#include "app/controls/QelResizableDialog.h"
#include "app/controls/SortListCtrl.h"
#include "app/controls/StdIcons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

// Qt Test finds the tests through the meta-object, so a new one must be a private slot. A slot
// named with the suffix _data is not a test itself; it supplies the rows for the slot of the same
// name without the suffix.
class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void StdIconsAreDistinctSixteenPixelPictures();
    void UnknownIconIndexIsNull();
    void ButtonShowsIconAndFlat();
    void OkCancelButtonsEndTheDialog_data();
    void OkCancelButtonsEndTheDialog();
    void QelButtonInBoxEndsDialog();
    void ResizableDialogHasSizeGrip();
    void CompactTextEditAsksForItsLinesOnly();
    void NumericColumnSortsByValue();
    void TextColumnSortsCaseInsensitively();
    void ItemDataTravelsWithItsRow();
    void HeaderClickTogglesOrder();
    void InsertColumnBeforeExistingShiftsThem();
    void DeleteAllItemsClears();
    void MissingRowsAnswerEmpty();
    void ColourDepthOfTheScreen();
    void FadedCopyKeepsPercentAndDropsTheKeyColour();
    void FadedIconDrawsItsSvgAtAnySizeAndFadesWhenDisabled();
};

namespace {

// Reads through pixelColor, which gives plain RGBA whatever the storage format of the image, so
// match needs no knowledge of it. Since match is a plain function pointer, a lambda with captures
// cannot be passed.
int CountPixels(const QImage &image, bool (*match)(QColor))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y)))
                ++count;
    return count;
}

// The alpha bound leaves out pixels that are half transparent or fainter, such as smoothed edges.
// No colour passes both this and IsRed: red must be below 80 here and above 150 there, so white
// (255, 255, 255) passes neither.
bool IsGreen(QColor c)
{
    return c.alpha() > 128 && c.green() > 100 && c.red() < 80;
}
bool IsRed(QColor c)
{
    return c.alpha() > 128 && c.red() > 150 && c.green() < 80;
}

QStringList Column(const CSortListCtrl &list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts << list.GetItemText(row, column);
    return texts;
}

// Appends the rows and stores ten times the number as item data, so "3" carries 30 and a test can
// later tell which row it is looking at. An empty text converts to 0. The result of SetItemText is
// ignored, which lets lists with a single column use this helper for their names and data alone.
void Fill(CSortListCtrl &list, const std::vector<std::pair<QString, QString>> &rows)
{
    for (const auto &[name, number] : rows) {
        const int row = list.InsertItem(list.GetItemCount(), name);
        list.SetItemText(row, 1, number);
        list.SetItemData(row, number.toLongLong() * 10);
    }
}

} // namespace

void TestControls::StdIconsAreDistinctSixteenPixelPictures()
{
    // QIcon::pixmap may return a smaller picture than requested, so the size checks below do prove
    // something about the icon.
    const QImage ok = GetQelStdIco16(QEL_ICON_OK).pixmap(16, 16).toImage();
    const QImage cancel = GetQelStdIco16(QEL_ICON_CANCEL).pixmap(16, 16).toImage();
    QCOMPARE(ok.size(), QSize(16, 16));
    QCOMPARE(cancel.size(), QSize(16, 16));
    QVERIFY(CountPixels(ok, IsGreen) > 10);
    QCOMPARE(CountPixels(ok, IsRed), 0);
    QVERIFY(CountPixels(cancel, IsRed) > 10);
    QCOMPARE(CountPixels(cancel, IsGreen), 0);
}

void TestControls::UnknownIconIndexIsNull()
{
    // An index without a picture, positive or negative, gives a null icon that callers can detect
    // with isNull.
    QVERIFY(GetQelStdIco16(2).isNull());
    QVERIFY(GetQelStdIco16(-1).isNull());
}

void TestControls::ButtonShowsIconAndFlat()
{
    CqelButton button(QStringLiteral("OK"));
    QVERIFY(button.icon().isNull());
    button.SetIcon(GetQelStdIco16(QEL_ICON_OK));
    button.SetFlat(true);
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.iconSize(), QSize(16, 16));
    QVERIFY(button.isFlat());
    button.SetFlat(false);
    QVERIFY(!button.isFlat());
}

void TestControls::OkCancelButtonsEndTheDialog_data()
{
    // The first column holds the object name by which the button is looked up, not its caption;
    // the second is the code that exec must return.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "IDOK" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "IDCANCEL" << int(QDialog::Rejected);
}

void TestControls::OkCancelButtonsEndTheDialog()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    QDialogButtonBox *box = AddOkCancel(&dialog);
    layout->addWidget(box);

    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("IDOK"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("IDCANCEL"));
    // QVERIFY leaves the function on failure, so this check has to come before the pointers are
    // used.
    QVERIFY(ok && cancel);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    QVERIFY(ok->isFlat() && cancel->isFlat());
    QVERIFY(!ok->icon().isNull() && !cancel->icon().isNull());

    // exec blocks in its own event loop, so the click must be queued beforehand; a zero timer
    // fires once that loop runs. Capturing by reference works because exec returns before the
    // locals go out of scope.
    QTimer::singleShot(0, &dialog,
                       [&] { QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton); });
    // The test connects no signals itself, so the right result shows that AddOkCancel has wired
    // both buttons to the dialog.
    QCOMPARE(dialog.exec(), result);
}

void TestControls::QelButtonInBoxEndsDialog()
{
    QDialog dialog;
    auto *box = new QDialogButtonBox(&dialog);
    // Created without a parent: addButton hands ownership to the box, which the dialog in turn
    // deletes.
    auto *button = new CqelButton(QStringLiteral("OK"));
    button->SetIcon(GetQelStdIco16(QEL_ICON_OK));
    button->SetFlat(true);
    box->addButton(button, QDialogButtonBox::AcceptRole);
    // Here the link from box to dialog is made by hand. A click on a button with AcceptRole makes
    // the box emit accepted, which ends exec with Accepted; this shows that CqelButton takes part
    // in the box like an ordinary push button.
    connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(button, Qt::LeftButton); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
}

void TestControls::ResizableDialogHasSizeGrip()
{
    CqelResizableDialog dialog;
    QVERIFY(dialog.isSizeGripEnabled());
}

void TestControls::CompactTextEditAsksForItsLinesOnly()
{
    CCompactTextEdit two(QStringLiteral("text"), 2);
    CCompactTextEdit three(QString(), 3);
    QCOMPARE(two.toPlainText(), QStringLiteral("text"));
    // Subtracting the two heights cancels frame and margins, leaving exactly the one line by which
    // 3 differs from 2.
    QCOMPARE(three.sizeHint().height() - two.sizeHint().height(), two.fontMetrics().lineSpacing());
    // With the minimum equal to the hint, a layout cannot squeeze the edit below its lines.
    QCOMPARE(two.minimumSizeHint(), two.sizeHint());
    QVERIFY(two.tabChangesFocus());
}

void TestControls::NumericColumnSortsByValue()
{
    CSortListCtrl list;
    list.InsertColumn(0, QStringLiteral("Имя"), CSortListCtrl::LVCFMT_LEFT, 120, 1);
    list.InsertColumn(1, QStringLiteral("Ид"), CSortListCtrl::LVCFMT_LEFT, 60, 1);
    Fill(list, {{"a", "10"}, {"b", "9"}, {"c", "100"}, {"d", "-3"}, {"e", ""}});

    list.SortColumn(1, true);
    // Not yet marked numeric, the column compares character by character: "100" precedes "9"
    // because '1' is less than '9', and the empty text comes first.
    QCOMPARE(Column(list, 1), QStringList({"", "-3", "10", "100", "9"}));
    list.SetColumnNumeric(1);
    list.SortColumn(1, true);
    // By value the order is -3, 9, 10, 100. The empty text has no value and goes after all the
    // numbers.
    QCOMPARE(Column(list, 1), QStringList({"-3", "9", "10", "100", ""}));
    list.SortColumn(1, false);
    // Descending order is the exact reverse, so the empty text moves to the front instead of
    // staying last.
    QCOMPARE(Column(list, 1), QStringList({"", "100", "10", "9", "-3"}));
}

void TestControls::TextColumnSortsCaseInsensitively()
{
    CSortListCtrl list;
    list.InsertColumn(0, QStringLiteral("Имя"));
    list.InsertColumn(1, QStringLiteral("Ид"));
    Fill(list, {{"beta", "1"}, {"Alpha", "2"}, {"alpha2", "3"}, {"Б", "4"}, {"а", "5"}});
    list.SortColumn(0, true);
    // The Cyrillic pair is what proves case is ignored: by code point the capital "Б" would
    // precede the small "а". The Latin names would come out in this order either way.
    QCOMPARE(Column(list, 0), QStringList({"Alpha", "alpha2", "beta", "а", "Б"}));
    // Without a numeric mark a number column orders as text.
    list.SortColumn(1, true);
    QCOMPARE(Column(list, 1), QStringList({"1", "2", "3", "4", "5"}));
}

void TestControls::ItemDataTravelsWithItsRow()
{
    CSortListCtrl list;
    list.InsertColumn(0, QStringLiteral("Имя"));
    list.InsertColumn(1, QStringLiteral("Ид"));
    list.SetColumnNumeric(1);
    Fill(list, {{"x", "3"}, {"y", "1"}, {"z", "2"}});
    // Sorting turns x, y, z with 3, 1, 2 into y, z, x with data 10, 20, 30. Data 30 is therefore
    // found in row 2 and data 10 leads to "y". A row index taken before a sort may name another
    // row afterwards.
    list.SortColumn(1, true);
    for (int row = 0; row < list.GetItemCount(); ++row)
        QCOMPARE(list.GetItemData(row), list.GetItemText(row, 1).toLongLong() * 10);
    QCOMPARE(list.FindItemData(30), 2);
    QCOMPARE(list.GetItemText(list.FindItemData(10), 0), QStringLiteral("y"));
    QCOMPARE(list.FindItemData(99), -1);
}

void TestControls::HeaderClickTogglesOrder()
{
    CSortListCtrl list;
    list.InsertColumn(0, QStringLiteral("Имя"));
    Fill(list, {{"b", "1"}, {"c", "2"}, {"a", "3"}});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The header signal is emitted directly, so no click position has to be computed. The first
    // signal on a column sorts ascending and the next one on the same column reverses it.
    emit list.header()->sectionClicked(0);
    QCOMPARE(Column(list, 0), QStringList({"a", "b", "c"}));
    emit list.header()->sectionClicked(0);
    QCOMPARE(Column(list, 0), QStringList({"c", "b", "a"}));
}

void TestControls::InsertColumnBeforeExistingShiftsThem()
{
    CSortListCtrl list;
    list.InsertColumn(0, QStringLiteral("Ид"), CSortListCtrl::LVCFMT_RIGHT, 40);
    // The mark is set while the column has index 0. After the insertion in front of it, the mark,
    // width, header and cell text must all be found at index 1, or a later sort would treat the
    // wrong column as numeric.
    list.SetColumnNumeric(0);
    const int row = list.InsertItem(0, QStringLiteral("7"));
    QCOMPARE(list.InsertColumn(0, QStringLiteral("Имя"), CSortListCtrl::LVCFMT_LEFT, 90), 0);
    QCOMPARE(list.columnCount(), 2);
    QCOMPARE(list.headerItem()->text(0), QStringLiteral("Имя"));
    QCOMPARE(list.headerItem()->text(1), QStringLiteral("Ид"));
    QCOMPARE(list.columnWidth(0), 90);
    QCOMPARE(list.columnWidth(1), 40);
    QCOMPARE(list.GetItemText(row, 1), QStringLiteral("7"));
    QVERIFY(list.IsColumnNumeric(1));
    QVERIFY(!list.IsColumnNumeric(0));
    // An index past the end appends: with two columns present, 99 becomes 2, and the return value
    // tells the caller the real position.
    QCOMPARE(list.InsertColumn(99, QStringLiteral("Тип")), 2);
}

void TestControls::DeleteAllItemsClears()
{
    CSortListCtrl list;
    list.InsertColumn(0, QStringLiteral("Имя"));
    Fill(list, {{"a", "1"}, {"b", "2"}});
    list.SelectRow(1);
    QCOMPARE(list.GetSelectedRow(), 1);
    QVERIFY(list.DeleteItem(0));
    // Deleting a row moves the later ones up, so "b" is now row 0.
    QCOMPARE(list.GetItemText(0, 0), QStringLiteral("b"));
    list.DeleteAllItems();
    QCOMPARE(list.GetItemCount(), 0);
    // Clearing removes rows and selection but keeps the columns, so the list can be refilled
    // without setting it up again.
    QCOMPARE(list.columnCount(), 1);
    QCOMPARE(list.GetSelectedRow(), -1);
}

void TestControls::MissingRowsAnswerEmpty()
{
    CSortListCtrl list;
    list.InsertColumn(0, QStringLiteral("Имя"));
    // Getters answer a missing row with 0 or an empty string and setters with false. A result of 0
    // can also be stored data, so it does not prove that the row is absent.
    QCOMPARE(list.GetItemData(0), std::int64_t(0));
    QVERIFY(!list.SetItemData(0, 5));
    QVERIFY(!list.SetItemText(0, 0, QStringLiteral("x")));
    QVERIFY(!list.DeleteItem(3));
    QCOMPARE(list.GetItemText(4, 0), QString());
    list.InsertItem(0, QStringLiteral("a"));
    // Row 0 exists now, but column 3 does not: the setter refuses a missing column as well as a
    // missing row.
    QVERIFY(!list.SetItemText(0, 3, QStringLiteral("x")));
}

void TestControls::ColourDepthOfTheScreen()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The exact depth depends on the screen, so only a lower bound is checked. Without a widget
    // the answer is a fixed 32.
    QVERIFY(qelGetBitPerPixel(&window) > 8);
    QCOMPARE(qelGetBitPerPixel(nullptr), 32);
}

void TestControls::FadedCopyKeepsPercentAndDropsTheKeyColour()
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(192, 192, 192));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    image.setPixel(2, 0, qRgb(200, 100, 0));
    // Each channel keeps 25 percent of its distance from white: 200 gives 255 - 55 * 0.25 = 241,
    // 100 gives 216 and 0 gives 191. A pixel of the key colour becomes fully transparent, so only
    // its alpha is compared.
    const QImage faded = qelImageCopyAsSpecificBlend(image, 25, qRgb(192, 192, 192));
    QCOMPARE(faded.size(), image.size());
    QCOMPARE(qAlpha(faded.pixel(0, 0)), 0);
    QCOMPARE(faded.pixel(1, 0), qRgba(191, 191, 191, 255));
    QCOMPARE(faded.pixel(2, 0), qRgba(241, 216, 191, 255));
    // Nothing faded at 100 percent.
    QCOMPARE(qelImageCopyAsSpecificBlend(image, 100, qRgb(192, 192, 192)).pixel(2, 0), qRgb(200, 100, 0));
}

void TestControls::FadedIconDrawsItsSvgAtAnySizeAndFadesWhenDisabled()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("square.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'>"
               "<rect x='5' y='5' width='10' height='10' fill='#000000'/></svg>");
    // Closing flushes the buffered text to disk before the engine reads the file by its path.
    file.close();
    // QIcon takes ownership of the engine, so nothing here deletes it.
    const QIcon icon(new CFadedIconEngine(path, 25, qRgb(192, 192, 192)));
    QVERIFY(!icon.isNull());
    // The square spans 5 to 15 of 20 units, so at side 40 it spans 10 to 30. At both sizes the
    // corner stays transparent and the centre is filled: black when normal, 191 when disabled at
    // 25 percent. The ratio 1.0 keeps the pixmap at exactly the requested pixels on dense screens.
    for (const int side : {20, 40}) {
        const QImage normal = icon.pixmap(QSize(side, side), 1.0, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(side, side), 1.0, QIcon::Disabled).toImage();
        QCOMPARE(normal.size(), QSize(side, side));
        QCOMPARE(qAlpha(normal.pixel(0, 0)), 0);
        QCOMPARE(normal.pixel(side / 2, side / 2), qRgb(0, 0, 0));
        QCOMPARE(disabled.pixel(side / 2, side / 2), qRgb(191, 191, 191));
    }
    // A file that cannot be found makes the icon null rather than blank, so callers can detect it.
    QVERIFY(QIcon(new CFadedIconEngine(folder.filePath(QStringLiteral("absent.svg")), 25, 0)).isNull());
}

QTEST_MAIN(TestControls)
#include "tst_Controls.moc"
