/*
 * Drives saving, opening and clearing of documents through the app object and through the real
 * program. The in-process tests script the file dialogs and message answers, call the command, and
 * then check the document, the window title, the recent files and the messages together. The
 * command-line tests write or take an input file, run the program on it, and judge exit code,
 * error output and the data section of the result. All files live in temporary folders shared by
 * the slots, so each test uses file names of its own.
 */
#include "app/MainFrame.h"
#include "app/VorlinApp.h"
#include "model/VorlinDoc.h"
#include "store/DocumentFile.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The File menu's document commands with real files: save as, new, open,
// a file that cannot be read, a save cancelled at a page-reference question,
// and the command-line round trip.
class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void SaveAsNewAndOpenAgain();
    void UnreadableFileLeavesTheDocument();
    void CancelAtAPageReferenceWritesNothing();
    void CommandLineRoundTrip();
    void CommandLineAnswersTheQuestionsWithOk();

private:
    QString PathOf(const QString &name) const { return files.filePath(name); }
    void WriteFile(const QString &path, const QByteArray &text) const;

    QTemporaryDir config;
    QTemporaryDir files;
};

void TestFileCommands::initTestCase()
{
    QVERIFY(config.isValid() && files.isValid());
    // Has to happen before an app is created, so that the recent files and other settings do not
    // mix with the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

// Replaces an existing file. The text reaches the disk when the QFile is destroyed at the end of
// the function, so the file is complete for the caller.
void TestFileCommands::WriteFile(const QString &path, const QByteArray &text) const
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TestFileCommands::SaveAsNewAndOpenAgain()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    const QString path = PathOf(QStringLiteral("model.qelb"));
    ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &filters,
                          const std::string &) -> std::optional<std::string> {
        // Hands out the path only if the qelb filter comes first. Otherwise it answers like a
        // cancelled dialog, and the save below fails.
        if (filters.empty() || filters.front().description != "Файлы qelb(*.qelb)")
            return std::nullopt;
        return path.toStdString();
    };
    ui.on_open_file = [&](const std::string &,
                          const std::vector<FileFilter> &) -> std::optional<std::string> {
        return path.toStdString();
    };
    CVorlinDoc &doc = app.Document();
    auto *entity = new CEntity(&app.View(), false);
    entity->name = "Изделие";
    doc.boxes.Add(entity);
    // Set by hand so that finding it cleared after the save means something.
    doc.modified = true;

    QVERIFY(app.OnFileSaveAs());
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(!doc.modified);
    QCOMPARE(QString::fromStdString(doc.path_name), QFileInfo(path).absoluteFilePath());
    // windowTitle returns the raw text with its [*] placeholder, which Qt replaces on screen with
    // an asterisk or nothing depending on the modified state.
    QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("model.qelb[*] - Vorlin++"));
    QVERIFY(app.RecentFiles().Files().contains(path));

    // The app empties its document in place, so the reference doc stays usable. The save just
    // before cleared the modified flag, and the empty message list at the end shows that no
    // question was raised.
    QVERIFY(app.OnFileNew());
    QVERIFY(doc.boxes.IsEmpty());
    QVERIFY(app.OnFileOpen());
    QCOMPARE(doc.boxes.GetSize(), 1);
    // Opening creates new boxes, so the entity is recognised by its name and the old pointer is
    // not used again.
    QCOMPARE(QString::fromStdString(doc.boxes[0]->name), QStringLiteral("Изделие"));
    QVERIFY(!doc.modified);
    QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("model.qelb[*] - Vorlin++"));
    QVERIFY(ui.messages.empty());
}

void TestFileCommands::UnreadableFileLeavesTheDocument()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    const QString path = PathOf(QStringLiteral("broken.qelb"));
    // The text breaks off in the middle of the first data record, after a header that is complete.
    WriteFile(path, "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('EXPRESS_DATA_SHEMA'));\nENDSEC;\nDATA;\n#1=G_ENT");
    ui.on_open_file = [&](const std::string &,
                          const std::vector<FileFilter> &) -> std::optional<std::string> {
        return path.toStdString();
    };
    // Serves as a marker: if a failed open had cleared or partly replaced the document, this name
    // would be gone.
    app.Document().shema_name = "kept";
    QVERIFY(!app.OnFileOpen());
    QCOMPARE(app.Document().shema_name, std::string("kept"));
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(ui.messages[0].text).contains(QStringLiteral("broken.qelb")),
             ui.messages[0].text.c_str());
    // Only files that were really opened belong in the recent list.
    QVERIFY(!app.RecentFiles().Files().contains(path));
}

void TestFileCommands::CancelAtAPageReferenceWritesNothing()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    const QString path = PathOf(QStringLiteral("lonely.qelb"));
    ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &,
                          const std::string &) -> std::optional<std::string> { return path.toStdString(); };
    auto *reference = new CComposit(&app.View(), 0);
    app.Document().boxes.Add(reference);
    app.Document().modified = true;
    // Queued before the save, because the question comes up while OnFileSaveAs is running.
    // Cancelling must leave no file and keep the document modified, and it makes the box in
    // question current so the user can see which reference is meant.
    ui.answers = {IDCANCEL};
    QVERIFY(!app.OnFileSaveAs());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(app.Document().modified);
    QCOMPARE(app.Document().current_box, reference);
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QCOMPARE(ui.messages[0].text, std::string(CDocumentFile::lonely_reference_question));
}

namespace {

// The default code of -1 marks a run that timed out or crashed, so a test that expects 0 fails for
// these too.
struct Result
{
    int code = -1;
    QString err;
};

Result RunBinary(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VORLIN_BINARY), args);
    if (!process.waitForFinished(30000)) {
        // After kill the process still needs a moment to end; the second wait makes sure it is
        // gone before the QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        return {};
    }
    // exitCode means something only after a normal exit, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// The data section: what two saves of the same document share.
QByteArray DataOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    // Cuts at the section line itself, with its line breaks, so that the word inside other text
    // does not match. The header before it may differ between two saves.
    return text.mid(text.indexOf("\nDATA;\n"));
}

} // namespace

void TestFileCommands::CommandLineRoundTrip()
{
    // The macro comes from the build and must be a string literal, since it is joined to the path
    // at compile time.
    const QString example = QStringLiteral(VORLIN_SOURCE_DIR "/examples/all_symbols.qelb");
    const QString once = PathOf(QStringLiteral("once.qelb"));
    const QString twice = PathOf(QStringLiteral("twice.qelb"));
    const Result first = RunBinary({"--export", "qelb", example, "-o", once});
    QVERIFY2(first.code == 0, qPrintable(first.err));
    // The second run starts from the first output, not from the example. The example may be laid
    // out differently, but once the program has written a file, writing it again must give the
    // same data.
    const Result second = RunBinary({"--export", "qelb", once, "-o", twice});
    QVERIFY2(second.code == 0, qPrintable(second.err));
    // Without this, two unreadable files would compare equal as empty data.
    QVERIFY(!DataOf(once).isEmpty());
    QCOMPARE(DataOf(twice), DataOf(once));

    CVorlinApp app;
    ScriptedUserInterface ui;
    QVERIFY(app.OpenDocumentFile(twice));
    QVERIFY(ui.messages.empty());
    QCOMPARE(app.Document().ref_targets.GetSize(), 2);
}

void TestFileCommands::CommandLineAnswersTheQuestionsWithOk()
{
    const QString input = PathOf(QStringLiteral("orphan.qelb"));
    const QString output = PathOf(QStringLiteral("orphan-copy.qelb"));
    // A page reference with no page to lead to. Record #1 names #2 and #3 before they are defined,
    // so the reader also has to resolve forward references.
    WriteFile(input, "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                     "FILE_NAME('orphan.qelb','',(''),(''),'','','');\nFILE_SCHEMA(('EXPRESS_DATA_SHEMA'));\n"
                     "ENDSEC;\nDATA;\n#1=G_COMPOSIT(#2,#3,(0,0),$,$);\n#2=QEL_POINT(100,100);\n"
                     "#3=QEL_POINT(200,50);\n"
                     "#4=G_GLOBAL_OPTIONS(210,297,2,2,21,'',0,'',(),(),(1,1,3,1),(0,0,0,0),(0,0,0,0),());\n"
                     "ENDSEC;\nEND-ISO-10303-21;\n");
    const Result result = RunBinary({"--export", "qelb", input, "-o", output});
    QVERIFY2(result.code == 0, qPrintable(result.err));
    // There is nobody to ask on the command line, so the question is printed as a warning and
    // taken as answered with OK. The export goes on, ends with code 0 and keeps the lonely
    // reference in the output, unlike the cancelled save from the menu.
    QVERIFY2(result.err.contains(QStringLiteral("warning: Бах, найдена одинокая ссылка!")),
             qPrintable(result.err));
    QVERIFY(DataOf(output).contains("G_COMPOSIT"));
}

QTEST_MAIN(TestFileCommands)
#include "tst_FileCommands.moc"
