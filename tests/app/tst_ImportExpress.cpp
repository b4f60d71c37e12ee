/*
 * Imports EXPRESS schemas by two routes: inside the test process through OnFileImportExpress, with
 * the file choice answered by ScriptedUserInterface, and through the real binary started once for
 * each data row. The first route checks the document, the report dialog and the messages; the
 * second sees just the exit status, the output file and standard error. Most expectations are tied
 * to the contents of library.exp, so a change to that file means changing the counts and positions
 * here.
 */
#include "app/MainFrame.h"
#include "app/VorlinApp.h"
#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// "Импорт EXPRESS..." with its report, and `vorlin --import` with its exit statuses.
class TestImportExpress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ImportDrawsTheSchemaAsANewDocumentAndReports();
    void ASyntaxErrorIsShownAndTheDocumentStays();
    void CommandLineImport_data();
    void CommandLineImport();

private:
    // VORLIN_TEST_DATA must expand to a string literal, since it is joined with the rest of the
    // path at compile time.
    QString Library() const { return QStringLiteral(VORLIN_TEST_DATA "/import/library.exp"); }
    QString WriteFile(const QString &name, const QByteArray &text) const;

    QTemporaryDir config;
    QTemporaryDir files;
};

void TestImportExpress::initTestCase()
{
    QVERIFY(config.isValid() && files.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
}

// The QFile closes when it goes out of scope, so the text is on disk before the caller uses the
// returned path.
QString TestImportExpress::WriteFile(const QString &name, const QByteArray &text) const
{
    const QString path = files.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void TestImportExpress::ImportDrawsTheSchemaAsANewDocumentAndReports()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    // The window must be active before the import, or the later check that the keyboard came back
    // to it would have nothing to compare with.
    QVERIFY(QTest::qWaitForWindowActive(app.MainFrame()));
    ScriptedUserInterface ui;
    std::vector<FileFilter> offered;
    ui.on_open_file = [&](const std::string &,
                          const std::vector<FileFilter> &filters) -> std::optional<std::string> {
        offered = filters;
        return Library().toStdString();
    };
    QString summary;
    // A count is never negative, so -1 shows that the report dialog was not reached.
    int left_out = -1;
    // Queued before the blocking import call and run from the event loop of the report. It fires
    // once: if no dialog is up at that moment, summary stays empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        summary = dialog->findChild<QLabel *>(QStringLiteral("summary"))->text();
        left_out = dialog->findChild<QListWidget *>(QStringLiteral("left_out"))->count();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QVERIFY(app.OnFileImportExpress());
    // The report closed, the window has the keyboard again: its shortcuts work at once.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), app.MainFrame());
    QVERIFY(!offered.empty());
    QCOMPARE(QString::fromStdString(offered.front().pattern), QStringLiteral("*.exp"));
    CVorlinDoc &doc = app.Document();
    QCOMPARE(QString::fromStdString(doc.shema_name), QStringLiteral("library_schema"));
    QVERIFY(doc.modified);
    // The import yields an unsaved document: it is modified and has no path, so it is not tied to
    // library.exp.
    QVERIFY(doc.path_name.empty());
    QVERIFY2(summary.contains(QStringLiteral("Сущностей: 7")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("library.exp")), qPrintable(summary));
    QCOMPARE(left_out, 15);
    QVERIFY(ui.messages.empty());
}

void TestImportExpress::ASyntaxErrorIsShownAndTheDocumentStays()
{
    CVorlinApp app;
    QVERIFY(app.InitInstance({}));
    ScriptedUserInterface ui;
    const QString path = WriteFile(QStringLiteral("broken.exp"), "SCHEMA s;\nENTITY a;\n x INTEGER;\n");
    ui.on_open_file = [&](const std::string &,
                          const std::vector<FileFilter> &) -> std::optional<std::string> {
        return path.toStdString();
    };
    // Stands for existing work: after the failed import the document must still hold this one box.
    auto *entity = new CEntity(&app.View(), false);
    entity->name = "Изделие";
    app.Document().boxes.Add(entity);
    QVERIFY(!app.OnFileImportExpress());
    QCOMPARE(app.Document().boxes.GetSize(), 1);
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QCOMPARE(
        QString::fromStdString(ui.messages[0].text),
        QStringLiteral("Не удалось импортировать схему broken.exp: строка 3, столбец 4: ожидалось «:», а "
                       "встретилось «INTEGER»."));
}

void TestImportExpress::CommandLineImport_data()
{
    // said is a piece of text that must occur somewhere in standard error, not the whole output.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("said");
    // The rows cover four exit statuses: 0 for a complete import, 3 for one that wrote its file
    // but left items out, 1 for a failed import and 2 for wrong arguments. An output file is
    // expected with 0 and 3 only.
    QTest::newRow("items left out") << QStringList{QStringLiteral("--import"), Library()} << 3 << true
                                    << QStringLiteral("строка 37: INVERSE item.loans: обратный атрибут");
    QTest::newRow("whole schema") << QStringList{QStringLiteral("--import"), Library(),
                                                 QStringLiteral("--schema"), QStringLiteral("other_schema")}
                                  << 0 << true << QStringLiteral("Сущностей: 1");
    QTest::newRow("no such schema") << QStringList{QStringLiteral("--import"), Library(),
                                                   QStringLiteral("--schema"), QStringLiteral("nowhere")}
                                    << 1 << false << QStringLiteral("в файле нет схемы nowhere");
    // "@broken" is a placeholder, as the file is written in the test function, which puts the real
    // path in its place.
    QTest::newRow("syntax error")
        << QStringList{QStringLiteral("--import"), QStringLiteral("@broken")} << 1 << false
        << QStringLiteral("строка 3, столбец 1: ожидалось ABSTRACT, SUPERTYPE, SUBTYPE или «;»");
    QTest::newRow("schema without import") << QStringList{QStringLiteral("--schema"), QStringLiteral("s")}
                                           << 2 << false << QStringLiteral("--schema belongs to --import");
}

void TestImportExpress::CommandLineImport()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(bool, written);
    QFETCH(QString, said);
    const QString broken = WriteFile(QStringLiteral("syntax.exp"), "SCHEMA s;\nENTITY a\nEND_ENTITY;\n");
    args.replaceInStrings(QStringLiteral("@broken"), broken);
    const QString output = files.filePath(QStringLiteral("out.qelb"));
    // All rows share this output path. A file left by an earlier successful row would make a
    // failing row look as if it had written one.
    QFile::remove(output);
    args << QStringLiteral("-o") << output;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORLIN_BINARY), args);
    // Returns false on a timeout and also when the binary could not be started, so the exit code
    // below belongs to a finished process.
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QFileInfo::exists(output), written);
    QVERIFY2(err.contains(said), qPrintable(err));
}

QTEST_MAIN(TestImportExpress)
#include "tst_ImportExpress.moc"
