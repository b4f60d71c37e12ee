/*
 * Tests autosave and recovery across editor sessions, including a real process that is killed. The
 * executable plays two parts: started with child_option it becomes the editor that edits and
 * waits, otherwise it runs the tests. The tests either kill such a child or build an abandoned
 * copy with LeaveOrphan, then start a CVorlinApp and check its question, its document and the
 * files in the recovery folder. Parent and child meet in that folder through the environment
 * variables set in initTestCase.
 */
#include "app/VorlinApp.h"
#include "model/VorlinDoc.h"
#include "store/Autosave.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <iostream>

namespace {

constexpr const char *child_option = "--edit-and-wait";
const QString unsaved_name = QStringLiteral("Несохранённая");

// The editor the test kills: opens the file, makes an edit it never saves
// and runs until it is killed; the profile's one-second autosave runs meanwhile.
int EditAndWait(int argc, char *argv[])
{
    QApplication qt(argc, argv);
    CVorlinApp app;
    if (!app.InitInstance(argv[2]))
        return 1;
    auto *entity = new CEntity(&app.View(), false);
    entity->name = unsaved_name.toStdString();
    app.Document().boxes.Add(entity);
    // Set by hand because the entity goes straight into the document's list.
    app.Document().modified = true;
    // The parent waits for this word, so it is printed only after the edit is in place. std::endl
    // flushes it, as output to a pipe would otherwise stay in the buffer.
    std::cout << "edited" << std::endl;
    return qt.exec();
}

QStringList RecoveryFiles(const QString &suffix)
{
    // Gives bare file names, and an empty list when the folder does not exist yet.
    return QDir(CVorlinApp::RecoveryFolder()).entryList({QStringLiteral("*") + suffix}, QDir::Files);
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Autosave and recovery of the whole editor: an editor killed with unsaved
// edits, the next start that offers them, and the three answers.
class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void KilledEditorIsRestoredAtTheNextStart();
    void AnswersDecideWhatBecomesOfTheCopy_data();
    void AnswersDecideWhatBecomesOfTheCopy();
    void SavingOrDroppingTheChangesRemovesTheCopy();

private:
    // A copy as an editor that died leaves it, of a document named path.
    void LeaveOrphan(const QString &path);

    QTemporaryDir config;
    QTemporaryDir data;
    QTemporaryDir files;
};

void TestRecovery::initTestCase()
{
    QVERIFY(config.isValid() && data.isValid() && files.isValid());
    // The child started later inherits both variables, so it uses the same profile and recovery
    // folder.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
}

void TestRecovery::cleanup()
{
    // Runs after each test and each data row, so a leftover copy cannot raise a question in the
    // next one.
    QDir(CVorlinApp::RecoveryFolder()).removeRecursively();
}

void TestRecovery::LeaveOrphan(const QString &path)
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    auto *entity = new CEntity(&view, false);
    entity->name = unsaved_name.toStdString();
    doc.boxes.Add(entity);
    doc.path_name = path.toStdString();
    doc.modified = true;
    // This object ends with the function while the document is still marked modified, and the copy
    // must outlast it for the tests to have something to offer.
    CAutosave dead;
    QVERIFY(dead.Start(CVorlinApp::RecoveryFolder().toStdString()));
    QVERIFY(dead.Tick(doc));
}

void TestRecovery::KilledEditorIsRestoredAtTheNextStart()
{
    const QString original = files.filePath(QStringLiteral("first_steps.qelb"));
    QVERIFY(QFile::copy(QStringLiteral(VORLIN_SOURCE_DIR "/examples/first_steps.qelb"), original));
    const QByteArray saved = Contents(original);
    QDir(config.path()).mkpath(QStringLiteral("VorlinOptions"));
    QFile profile(config.filePath(QStringLiteral("VorlinOptions/Vorlin++.conf")));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    // Written before the child starts, so that it picks up the one-second interval and the wait
    // below stays short.
    profile.write("[Settings]\nAutoSaveSeconds=1\n");
    profile.close();

    QProcess editor;
    // Starts this same executable; main recognises the option and runs EditAndWait with the copied
    // example.
    editor.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(child_option), original});
    QVERIFY(editor.waitForStarted());
    QVERIFY(editor.waitForReadyRead(20000));
    QCOMPARE(editor.readAllStandardOutput().trimmed(), QByteArray("edited"));
    QElapsedTimer waited;
    waited.start();
    // Polls until the first copy appears, for at most 20 seconds, instead of relying on a fixed
    // delay.
    while (RecoveryFiles(QStringLiteral(".qelb")).isEmpty() && waited.elapsed() < 20000)
        QTest::qWait(50);
    QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), 1);
    // The editor must still be alive, so that the kill, which runs no destructors, is what ends it
    // with the copy in place.
    QCOMPARE(editor.state(), QProcess::Running);
    editor.kill();
    QVERIFY(editor.waitForFinished());
    // The edit may exist only in the recovery copy; the user's file keeps its bytes.
    QCOMPARE(Contents(original), saved);

    ScriptedUserInterface ui;
    ui.answers = {IDYES};
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));

    QCOMPARE(ui.messages.size(), std::size_t(1));
    const QString question = QString::fromStdString(ui.messages[0].text);
    QVERIFY2(question.contains(original), qPrintable(question));
    // The third button, Cancel, is the default, so pressing Enter neither restores nor discards.
    QCOMPARE(ui.messages[0].type, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    CVorlinDoc &doc = app.Document();
    QCOMPARE(QString::fromStdString(doc.path_name), original);
    // Restored edits are still unsaved as far as the original file goes, so the document must
    // count as modified.
    QVERIFY(doc.modified);
    // The child appended its entity, so it is looked for at the end of the list.
    QCOMPARE(QString::fromStdString(doc.boxes[doc.boxes.GetSize() - 1]->name), unsaved_name);
    QCOMPARE(Contents(original), saved);
    // Only this editor's session is left: its copy holds the restored edits.
    QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), 1);
    QCOMPARE(RecoveryFiles(QStringLiteral(".lock")).size(), 1);
}

void TestRecovery::AnswersDecideWhatBecomesOfTheCopy_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<int>("copies_left"); // in the folder after the answer
    // Restoring leaves one copy because the new editor now protects the same edits itself.
    // Discarding leaves none. With "later" the one left is the orphan.
    QTest::newRow("restore") << IDYES << true << 1;
    QTest::newRow("discard") << IDNO << false << 0;
    QTest::newRow("later") << IDCANCEL << false << 1;
}

void TestRecovery::AnswersDecideWhatBecomesOfTheCopy()
{
    QFETCH(int, answer);
    QFETCH(bool, restored);
    QFETCH(int, copies_left);
    // No file is created under this name, so recovery has to work from the copy alone.
    const QString original = files.filePath(QStringLiteral("gone.qelb"));
    LeaveOrphan(original);

    {
        ScriptedUserInterface ui;
        ui.answers = {answer};
        CVorlinApp app;
        QVERIFY(app.InitInstance({}));
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(app.Document().boxes.GetSize(), restored ? 1 : 0);
        QCOMPARE(app.Document().modified, restored);
        QCOMPARE(QString::fromStdString(app.Document().path_name), restored ? original : QString());
        QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), copies_left);
        app.Document().modified = false; // this editor ends with nothing unsaved
    }
    // A copy kept for later is offered again; Enter keeps it once more.
    ScriptedUserInterface ui;
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    QCOMPARE(ui.messages.size(), std::size_t(answer == IDCANCEL ? 1 : 0));
    QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), answer == IDCANCEL ? 1 : 0);
}

void TestRecovery::SavingOrDroppingTheChangesRemovesTheCopy()
{
    ScriptedUserInterface ui;
    const QString path = files.filePath(QStringLiteral("saved.qelb"));
    ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &,
                          const std::string &) -> std::optional<std::string> { return path.toStdString(); };
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    CVorlinDoc &doc = app.Document();
    doc.boxes.Add(new CEntity(&app.View(), false));
    doc.modified = true;

    // Called directly, so the test does not depend on the timer.
    app.AutosaveNow();
    QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), 1);
    QVERIFY(app.OnFileSaveAs());
    QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), 0);

    // The second half drops the changes instead of saving them, and the copy must go in that case
    // too.
    doc.modified = true;
    app.AutosaveNow();
    QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), 1);
    ui.answers = {IDNO};
    QVERIFY(app.SaveModified());
    QCOMPARE(RecoveryFiles(QStringLiteral(".qelb")).size(), 0);
    QVERIFY(ui.messages.size() == 1); // "save the changes?", nothing from the autosave
}

int main(int argc, char *argv[])
{
    // Checked before anything else because EditAndWait creates its own QApplication and a process
    // may hold only one. It also keeps the option away from the test runner's argument parsing.
    if (argc == 3 && std::strcmp(argv[1], child_option) == 0)
        return EditAndWait(argc, argv);
    QApplication qt(argc, argv);
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Recovery.moc"
