/*
 * Runs the print, preview, page setup and copy commands against a sheet of six pages. The first
 * three open modal dialogs that block until closed, so a test first leaves an answer with
 * WhenShown and then runs the command. A timer finds the dialog from within its own event loop and
 * answers it, after which the command returns and the test looks at the PDF file or the page
 * settings. Each test and each data row gets a new application.
 */
#include "app/PrintCommands.h"

#include "app/VorlinApp.h"
#include "model/VorlinDoc.h"
#include "qt/PdfReader.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The print commands on the offscreen platform: the printer writes a PDF
// file, and each dialog is answered as soon as it shows.
class TestPrintCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void PrintsThePagesTheDialogAsksFor_data();
    void PrintsThePagesTheDialogAsksFor();
    void ACancelledPrintPrintsNothing();
    void PreviewShowsEveryPage();
    void PrintSetupIsKeptForTheNextPrint();
    void CopyPictureFollowsTheSelection();

private:
    // Runs answer on the dialog of type T once it is shown.
    template <typename T> void WhenShown(std::function<void(T &)> answer);

    QTemporaryDir dir;
    std::unique_ptr<CVorlinApp> app;
    QString pdf;
};

void TestPrintCommands::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
}

void TestPrintCommands::init()
{
    app = std::make_unique<CVorlinApp>();
    // Two columns by three rows make the 6 pages that the tests count on.
    app->View().page_cols = 2;
    app->View().page_rows = 3;
    auto *entity = new CEntity(&app->View(), false);
    entity->name = "Книга";
    app->Document().boxes.Add(entity);
    // Named after the running test function, so the cancelled print can check that its own file
    // was never written.
    pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentTestFunction()));
    app->Printer().setOutputFormat(QPrinter::PdfFormat);
    app->Printer().setOutputFileName(pdf);
}

void TestPrintCommands::cleanup()
{
    // Assigning in init() would build the new application before freeing the old one. Letting go
    // of it here keeps two from living side by side.
    app.reset();
}

template <typename T> void TestPrintCommands::WhenShown(std::function<void(T &)> answer)
{
    // Polls, since the dialog is opened after this returns and runs its own loop.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer, answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the answer, so that it is given only once even if the answer runs an
            // event loop itself.
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start(10);
}

void TestPrintCommands::PrintsThePagesTheDialogAsksFor_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    // Zeros leave the printer's range alone, which gives all 2 x 3 = 6 pages. From 2 to 4 both
    // ends count: 4 - 2 + 1 = 3.
    QTest::newRow("every page") << 0 << 0 << 6;
    QTest::newRow("pages 2 to 4") << 2 << 4 << 3;
}

void TestPrintCommands::PrintsThePagesTheDialogAsksFor()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    if (from > 0) {
        app->Printer().setPrintRange(QPrinter::PageRange);
        app->Printer().setFromTo(from, to);
    }
    int max_page = 0;
    // The dialog is accepted as it stands, so the range set on the printer above is the one
    // printed. Capturing locals by reference works because the print call blocks until the dialog
    // is answered.
    WhenShown<QPrintDialog>([&](QPrintDialog &dialog) {
        max_page = dialog.maxPage();
        dialog.accept();
    });
    QVERIFY(CPrintCommands::OnFilePrint(*app, nullptr));
    QCOMPARE(max_page, 6);
    QCOMPARE(PdfPageCount(pdf), pages);
}

void TestPrintCommands::ACancelledPrintPrintsNothing()
{
    WhenShown<QPrintDialog>([](QPrintDialog &dialog) { dialog.reject(); });
    QVERIFY(!CPrintCommands::OnFilePrint(*app, nullptr));
    QVERIFY(!QFile::exists(pdf));
}

void TestPrintCommands::PreviewShowsEveryPage()
{
    int shown = 0;
    WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog &dialog) {
        auto *pages = dialog.findChild<QPrintPreviewWidget *>();
        // -1 marks a preview without its page widget, to tell it from a count of no pages.
        shown = pages ? pages->pageCount() : -1;
        dialog.reject();
    });
    CPrintCommands::OnFilePrintPreview(*app, nullptr);
    QCOMPARE(shown, 6);
}

void TestPrintCommands::PrintSetupIsKeptForTheNextPrint()
{
    WhenShown<QPageSetupDialog>([](QPageSetupDialog &dialog) {
        // The margins are changed on the dialog's printer; once accepted, they must also be in the
        // layout that the application keeps.
        dialog.printer()->setPageMargins(QMarginsF(25, 20, 15, 10), QPageLayout::Millimeter);
        dialog.accept();
    });
    QVERIFY(CPrintCommands::OnFilePrintSetup(*app, nullptr));
    QCOMPARE(app->PageLayout().margins(QPageLayout::Millimeter),
             app->Printer().pageLayout().margins(QPageLayout::Millimeter));
}

void TestPrintCommands::CopyPictureFollowsTheSelection()
{
    CVorlinView &view = app->View();
    QVERIFY(!view.GetCommandState(ID_COPY_PICTURE).enabled);
    // Emptied first, so that a picture left by an earlier copy cannot pass for one made here.
    QGuiApplication::clipboard()->clear();
    QVERIFY(!view.OnCommand(ID_COPY_PICTURE));
    const QMimeData *empty = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!empty || !empty->hasFormat(QStringLiteral("image/svg+xml")));

    app->Document().SelectOnly(*app->Document().boxes.GetAt(0));
    QVERIFY(view.GetCommandState(ID_COPY_PICTURE).enabled);
    QVERIFY(view.OnCommand(ID_COPY_PICTURE));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasImage());
    QVERIFY(data->data(QStringLiteral("image/svg+xml")).contains("id=\"Книга\""));
}

QTEST_MAIN(TestPrintCommands)
#include "tst_PrintCommands.moc"
