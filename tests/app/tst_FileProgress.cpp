/*
 * Runs real opens and saves of a generated document with the progress delay set to zero, and looks
 * at the modal dialog from timers, because the calls under test block until their work ends. A
 * timer callback runs only when that work lets events through, so its flag is checked after the
 * call to prove that the dialog was really met. The last two tests drive CFileProgress directly
 * through Step, with no file involved.
 */
#include "app/FileProgress.h"
#include "app/MainFrame.h"
#include "app/QtUserInterface.h"
#include "app/VorlinApp.h"
#include "model/VorlinDoc.h"
#include "support/LargeDocument.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The progress dialog of long opens and saves, and its "Отмена".
class TestFileProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void CancelWhileReadingKeepsTheDocument();
    void ASaveShowsProgressWithoutCancel();
    void CancelIsRefusedOnceTheWorkCannotStop();
    void AQuestionAskedDuringTheWorkIsNotCoveredByTheProgress();

private:
    QString LargeFile();

    // Both folders live as long as the test object, so what one test writes there is still present
    // for the next.
    QTemporaryDir config;
    QTemporaryDir files;
};

void TestFileProgress::initTestCase()
{
    QVERIFY(config.isValid() && files.isValid());
    // Set before any test builds a CVorlinApp, so that settings come from an empty folder and not
    // from the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

// Enough entities and attributes for the reading to report many times.
QString TestFileProgress::LargeFile()
{
    // No application object exists here, so view and document are tied to each other by hand. An
    // empty return value reports a failed save.
    CVorlinDoc large;
    CVorlinView view(&large);
    large.view = &view;
    AddLargeDocument(large, view, 3000);
    const QString path = files.filePath(QStringLiteral("large.qelb"));
    if (!large.OnSaveDocument(path.toStdString()))
        return {};
    return path;
}

void TestFileProgress::CancelWhileReadingKeepsTheDocument()
{
    const QString path = LargeFile();
    QVERIFY(!path.isEmpty());
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    CVorlinDoc &doc = app.Document();
    // This entity, the modified flag and the title are the state a cancelled open must leave
    // alone. The entity is later compared by pointer, so a document rebuilt with equal contents
    // would not pass.
    auto *kept = new CEntity(&app.View(), false);
    kept->name = "Оставить";
    doc.boxes.Add(kept);
    doc.modified = true;
    const QString title = app.MainFrame()->windowTitle();

    app.progress_delay_ms = 0;
    bool pressed = false;
    QTimer presser;
    // The timer also fires while no dialog is up and again after the press; both cases are
    // skipped. A failed check returns from the lambda alone, and because pressed is set last, the
    // check after the open then fails too.
    QObject::connect(&presser, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!dialog || pressed)
            return;
        auto *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
        QVERIFY(dialog->labelText().startsWith(QStringLiteral("Открытие файла large.qelb")));
        cancel->click();
        pressed = true;
    });
    presser.start(0);
    QVERIFY(!app.OpenDocumentFile(path));
    QVERIFY(pressed);
    QCOMPARE(doc.boxes.GetSize(), 1);
    QCOMPARE(doc.boxes[0], static_cast<CBaseRect *>(kept));
    QCOMPARE(QString::fromStdString(kept->name), QStringLiteral("Оставить"));
    QVERIFY(doc.modified);
    QCOMPARE(app.MainFrame()->windowTitle(), title);
    QVERIFY(ui.messages.empty());

    presser.stop();
    QVERIFY2(app.OpenDocumentFile(path), "without Отмена the same file opens");
    // 6000 boxes come from the 3000 requested in LargeFile. The kept entity is gone with the old
    // document, otherwise the count would be 6001.
    QCOMPARE(doc.boxes.GetSize(), 6000);
}

void TestFileProgress::ASaveShowsProgressWithoutCancel()
{
    const QString path = LargeFile();
    CVorlinApp app;
    // This first open runs before the delay is zeroed and before the watcher starts, so the
    // watcher sees the dialog of the save alone.
    QVERIFY(app.InitInstance(path.toStdString()));
    ScriptedUserInterface ui;
    app.progress_delay_ms = 0;
    bool seen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        QVERIFY(dialog->labelText().startsWith(QStringLiteral("Сохранение файла large.qelb")));
        QVERIFY(!dialog->findChild<QPushButton *>());
    });
    watcher.start(0);
    QVERIFY(app.OnFileSave());
    QVERIFY(seen);
    QVERIFY(ui.messages.empty());
}

void TestFileProgress::CancelIsRefusedOnceTheWorkCannotStop()
{
    CFileProgress progress(nullptr, QStringLiteral("Открытие"), 0);
    // Step returns true while the work may go on; its second argument says whether the work can
    // still be stopped at this point.
    QVERIFY(progress.Step(0.1, true));
    progress.Dialog().cancel();
    QVERIFY(!progress.Step(0.2, true));
    QVERIFY(progress.Stopped());

    CFileProgress late(nullptr, QStringLiteral("Открытие"), 0);
    QVERIFY(late.Step(0.5, true));
    QVERIFY(late.Step(0.7, false));
    QVERIFY2(!late.Dialog().findChild<QPushButton *>(), "no Отмена once the document changes");
    // Calling cancel() needs no button, so this shows that the request itself is ignored, not just
    // that there is nothing to click.
    late.Dialog().cancel();
    QVERIFY(late.Step(0.8, false));
    QVERIFY(!late.Stopped());
}

// The save asks about a lonely page reference while its progress runs: the
// progress dialog, shown over the question, took the input the question waited
// for and the editor hung.
void TestFileProgress::AQuestionAskedDuringTheWorkIsNotCoveredByTheProgress()
{
    CFileProgress progress(nullptr, QStringLiteral("Сохранение"), 0);
    QVERIFY(progress.Step(0.1, false));
    QVERIFY(progress.Dialog().isVisible());

    bool answered = false;
    bool covered = false;
    QTimer answerer;
    // MessageBox blocks in its own event loop, and the timer reports progress from inside it.
    // covered has to be read before the click, while the question is still open.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || answered)
            return;
        progress.Step(0.2, false); // the work reporting while the question is open
        covered = progress.Dialog().isVisible();
        box->buttons().front()->click();
        answered = true;
    });
    answerer.start(20);
    QtUserInterface ui;
    ui.MessageBox("Сохранить ссылку?", MB_OKCANCEL | MB_ICONEXCLAMATION, "");
    answerer.stop();
    QVERIFY(answered);
    QVERIFY2(!covered, "the progress hid the question");

    QVERIFY(progress.Step(0.3, false));
    QVERIFY2(progress.Dialog().isVisible(), "the progress shows again once the question is answered");
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it.
QTEST_MAIN(TestFileProgress)
#include "tst_FileProgress.moc"
