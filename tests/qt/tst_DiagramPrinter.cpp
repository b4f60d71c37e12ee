/*
 * Prints a small diagram to PDF files and reads them back with the poppler tools to see which text
 * landed on which page. Before each test init builds the diagram afresh, with boxes placed so that
 * their page follows from their coordinates. WritePdf takes a page number, where 0 stands for the
 * whole sheet, while Print takes its range from the QPrinter.
 */
#include "qt/DiagramPrinter.h"

#include "export/DiagramBuilder.h"
#include "qt/PdfReader.h"
#include "view/PagePrinter.h"

#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A 2 x 3 sheet of A4 landscape pages: page 1 top-left, page 6 bottom-right.
class TestDiagramPrinter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void SixPagesNumberedWithTheHeaderOnPageOne();
    void APrinterPrintsTheRangeAskedFor();
    void OrientationFollowsThePageShape();
    void AFolderThatIsNotThereIsReported();

private:
    // One folder serves all the tests of the run, so each test writes files under names of its
    // own.
    QTemporaryDir dir;
    std::unique_ptr<DiagramBuilder> diagram;
};

// Qt Test calls this before each test function, so page sizes changed by one test do not reach the
// next. If a check here fails, that test function is not run.
void TestDiagramPrinter::init()
{
    QVERIFY(dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext and pdfinfo (poppler-utils) are needed: scripts/install-deps.sh installs them");
    diagram = std::make_unique<DiagramBuilder>();
    diagram->view.page_cols = 2;
    diagram->view.page_rows = 3;
    diagram->doc.shema_name = "Проверка";
    diagram->doc.shema_ver = 3;
    // The references are kept while more boxes are added, so Entity has to return objects that
    // stay where they are.
    const auto place = [&](const char *name, int x, int y) -> CEntity & {
        CEntity &entity = diagram->Entity(name, 0);
        entity.point = {x, y};
        return entity;
    };
    CEntity &start = place("Начало", 300, 300);
    CEntity &neighbour = place("Соседка", 1500, 900);
    // A page is 2970 x 2100 units and pages are numbered row by row. x 3300 is in the second
    // column; y 4500 is in the third row, as 4500 / 2100 is 2 and a bit, which makes page 2 * 2 +
    // 2 = 6.
    CEntity &right = place("Справа", 3300, 300); // page 2
    place("Последняя", 3300, 4500);              // page 6
    diagram->Attribute(start, "внутри", neighbour);
    diagram->Attribute(start, "через", right); // between pages 1 and 2: on neither
}

void TestDiagramPrinter::SixPagesNumberedWithTheHeaderOnPageOne()
{
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    std::string error;
    QVERIFY2(CDiagramPrinter::WritePdf(diagram->view, 0, pdf.toStdString(), error), error.c_str());
    QCOMPARE(PdfPageCount(pdf), 6);
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("842 x 595 pts (A4)"));

    const QString header =
        QStringLiteral("Проверка - Ver:3 (%1)").arg(QString::fromStdString(CPagePrinter::Today()));
    const QStringList boxes = {"Начало", "Соседка", "Справа", "Последняя"};
    // Pages 3 to 5 hold no box but are still printed, with their numbers.
    const QList<QStringList> expected = {{"Начало", "Соседка"}, {"Справа"}, {}, {}, {}, {"Последняя"}};
    for (int page = 1; page <= 6; ++page) {
        const QString text = PdfPageText(pdf, page);
        // Whole words are compared, so the page number has to stand alone: the 3 in "Ver:3" does
        // not pass for it.
        QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QVERIFY2(words.removeOne(QString::number(page)), qPrintable(text));
        QCOMPARE(text.contains(header), page == 1);
        for (const QString &box : boxes)
            QVERIFY2(words.contains(box) == expected[page - 1].contains(box),
                     qPrintable(QStringLiteral("page %1: %2").arg(page).arg(box)));
        QCOMPARE(text.contains(QStringLiteral("внутри")), page == 1);
        QVERIFY(!text.contains(QStringLiteral("через")));
    }

    const QString last = dir.filePath(QStringLiteral("page6.pdf"));
    // A single page keeps its content but makes a file of one page, so sheet page 6 is page 1
    // there.
    QVERIFY2(CDiagramPrinter::WritePdf(diagram->view, 6, last.toStdString(), error), error.c_str());
    QCOMPARE(PdfPageCount(last), 1);
    QVERIFY(PdfPageText(last, 1).contains(QStringLiteral("Последняя")));
}

void TestDiagramPrinter::APrinterPrintsTheRangeAskedFor()
{
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QVERIFY(CDiagramPrinter::Print(printer, diagram->view));
    QCOMPARE(PdfPageCount(pdf), 2);
    QVERIFY(PdfPageText(pdf, 1).contains(QStringLiteral("Справа")));
    // Sheet page 3 is the second page of this file and has no boxes. The line "3" shows that the
    // number printed is that of the sheet, not of the file.
    QVERIFY(PdfPageText(pdf, 2).split('\n').contains(QStringLiteral("3")));
}

void TestDiagramPrinter::OrientationFollowsThePageShape()
{
    QPrinter printer;
    // The printer starts with the opposite orientation, so portrait can only come from
    // SetOrientation.
    printer.setPageOrientation(QPageLayout::Landscape);
    diagram->view.page_width = 210;
    diagram->view.page_high = 297;
    CDiagramPrinter::SetOrientation(printer, diagram->view);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);

    const QString pdf = dir.filePath(QStringLiteral("portrait.pdf"));
    std::string error;
    QVERIFY2(CDiagramPrinter::WritePdf(diagram->view, 1, pdf.toStdString(), error), error.c_str());
    // 210 x 297 mm at 72 points an inch is 595 x 842.
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));

    diagram->view.page_width = 297;
    diagram->view.page_high = 210;
    CDiagramPrinter::SetOrientation(printer, diagram->view);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

void TestDiagramPrinter::AFolderThatIsNotThereIsReported()
{
    std::string error;
    // The string starts empty, so any text in it afterwards was put there by the failed call.
    QVERIFY(!CDiagramPrinter::WritePdf(diagram->view, 0, dir.filePath("no/such/folder/x.pdf").toStdString(),
                                       error));
    QVERIFY(!error.empty());
}

QTEST_MAIN(TestDiagramPrinter)
#include "tst_DiagramPrinter.moc"
