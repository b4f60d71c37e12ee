/*
 * Tests the command line at two levels: CCommandLine and CExportCommand called in this process,
 * and the built program started through RunBinary for its exit status and its output. The statuses
 * checked are 0 for success, 1 for a failed export, 2 for bad arguments and 3 for a file written
 * with objects left out. Input documents are saved by a DiagramBuilder, assembled by WriteDocument
 * from a few instance lines, or taken from the example. All tests share one temporary directory,
 * so a file name used twice means that an earlier file is still there.
 */
#include "app/CommandLine.h"
#include "app/ExportCommand.h"
#include "export/DiagramBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using Action = CCommandLine::Action;
// Lets an Action travel in a QVariant, which addColumn<Action> and QFETCH need.
Q_DECLARE_METATYPE(CCommandLine::Action)

namespace {

// The list holds the arguments alone, without a program name in front; toStdString turns each into
// UTF-8.
CCommandLine Parse(const QStringList &args)
{
    std::vector<std::string> list;
    for (const QString &arg : args)
        list.push_back(arg.toStdString());
    return CCommandLine::Parse(list);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. initTestCase runs once before the
// others, and a slot ending in _data fills the rows for the test of the same name.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void Parses_data();
    void Parses();
    void OutputGoesBesideTheInputUnlessNamed_data();
    void OutputGoesBesideTheInputUnlessNamed();
    void EveryFormatIsListedOnce();
    void ExportOfAMissingFileFails();
    void ExportRefusesToOverwriteItsInput();
    void BinaryVersionAndHelp();
    void BinaryExportsWithoutADisplay();
    void PicturesAndPdfOfAnExample_data();
    void PicturesAndPdfOfAnExample();
    void APageBeyondTheSheetIsRefused();
    void PdfNamesWhatNoPagePrints();
    void BinaryWithoutADisplayNamesXvfbRun();
    void BinaryFailsOnAFileItCannotOpen();
    void BinaryRejectsBadArguments();
    void ExitStatusTellsWhetherObjectsWereLeftOut_data();
    void ExitStatusTellsWhetherObjectsWereLeftOut();
    void DictExportOfADamagedFileWritesNothing();
    void BinaryWritesADamagedFileAndExitsThree();
    void BinaryOrdinaryExportPrintsNothing();
    void BinaryPrintsOneLinePerFailure();
    void BinaryExportLeavesTheSettingsAlone();
    void BinaryHtmlExportNamesThePageItCannotWrite();

private:
    // What one run of the program left behind. The code is -1 when the program crashed or ran out
    // of time, so a check for code > 0 accepts an orderly failure only.
    struct Result
    {
        int code;
        QString out;
        QString err;
    };
    Result RunBinary(const QStringList &args, bool display_free);
    QString WriteDocument(const QString &name, const QByteArray &data);

    // Removed with its contents when the test object goes. It also holds the settings directory of
    // the started programs.
    QTemporaryDir dir;
    // A sheet of two pages side by side.
    const QString example = QStringLiteral(VORLIN_SOURCE_DIR "/examples/library.qelb");
};

void TestCommandLine::initTestCase()
{
    // Every path below is built from dir. When this check fails, Qt Test does not run the tests
    // that depend on it.
    QVERIFY(dir.isValid());
}

// Each row streams its values in the order of the columns. Page 0 stands for no page given, and
// the rows expecting Action::Error leave the remaining columns empty because Parses does not
// compare them.
void TestCommandLine::Parses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("page");
    QTest::newRow("nothing") << QStringList{} << Action::Edit << ""
                             << ""
                             << "" << 0;
    QTest::newRow("a file") << QStringList{"a.qelb"} << Action::Edit << "a.qelb"
                            << ""
                            << "" << 0;
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << ""
                             << ""
                             << "" << 0;
    // The file column is empty although a.qelb comes first: asking for help drops the file already
    // read.
    QTest::newRow("help wins over a file") << QStringList{"a.qelb", "--help"} << Action::Help << ""
                                           << ""
                                           << "" << 0;
    QTest::newRow("export") << QStringList{"--export", "svg", "a.qelb"} << Action::Export << "a.qelb"
                            << "svg"
                            << "" << 0;
    // The values of -o and --page must not be taken for further files, and the text 3 arrives as
    // the number 3.
    QTest::newRow("export with output and page")
        << QStringList{"--export", "png", "a.qelb", "-o", "b.png", "--page", "3"} << Action::Export
        << "a.qelb"
        << "png"
        << "b.png" << 3;
    // The same with the file last: 2, pdf and x.pdf each belong to the option before them, which
    // leaves a.qelb as the only file.
    QTest::newRow("options before the file")
        << QStringList{"--page", "2", "--export", "pdf", "-o", "x.pdf", "a.qelb"} << Action::Export
        << "a.qelb"
        << "pdf"
        << "x.pdf" << 2;
    // An import puts its source into file and leaves format empty. The value of --schema is
    // accepted here but has no column, so it is not compared.
    QTest::newRow("import") << QStringList{"--import", "s.exp", "--schema", "ap203", "-o", "d.qelb"}
                            << Action::Import << "s.exp"
                            << ""
                            << "d.qelb" << 0;
    // Only one of the two actions can be asked for in a run.
    QTest::newRow("import and export")
        << QStringList{"--import", "s.exp", "--export", "svg"} << Action::Error << ""
        << ""
        << "" << 0;
    QTest::newRow("import with a page")
        << QStringList{"--import", "s.exp", "--page", "2"} << Action::Error << ""
        << ""
        << "" << 0;
    // The plain argument and the value of --import both name an input, and one run takes one.
    QTest::newRow("import of two files") << QStringList{"a.qelb", "--import", "s.exp"} << Action::Error << ""
                                         << ""
                                         << "" << 0;
    QTest::newRow("two files") << QStringList{"a.qelb", "b.qelb"} << Action::Error << ""
                               << ""
                               << "" << 0;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << Action::Error << ""
                                    << ""
                                    << "" << 0;
    // The option is the last argument, so there is no value for it to take.
    QTest::newRow("export without format") << QStringList{"--export"} << Action::Error << ""
                                           << ""
                                           << "" << 0;
    QTest::newRow("export without file") << QStringList{"--export", "svg"} << Action::Error << ""
                                         << ""
                                         << "" << 0;
    // Without an action that writes a file, -o has nothing to apply to.
    QTest::newRow("output without export") << QStringList{"a.qelb", "-o", "b"} << Action::Error << ""
                                           << ""
                                           << "" << 0;
    // Pages count from 1. As 0 is also what page holds when none is given, an explicit 0 has to be
    // an error or it would pass for the whole sheet.
    QTest::newRow("page zero") << QStringList{"--export", "svg", "a.qelb", "--page", "0"} << Action::Error
                               << ""
                               << ""
                               << "" << 0;
    // The whole argument must be a number; a conversion that stops at the first other character
    // would read 2x as page 2.
    QTest::newRow("page not a number")
        << QStringList{"--export", "svg", "a.qelb", "--page", "2x"} << Action::Error << ""
        << ""
        << "" << 0;
    QTest::newRow("output without name")
        << QStringList{"--export", "svg", "a.qelb", "-o"} << Action::Error << ""
        << ""
        << "" << 0;
}

void TestCommandLine::Parses()
{
    QFETCH(QStringList, args);
    QFETCH(Action, action);
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(QString, output);
    QFETCH(int, page);
    const CCommandLine command = Parse(args);
    QCOMPARE(command.action, action);
    // For an error only the presence of a message counts; the other fields are not looked at.
    if (action == Action::Error) {
        QVERIFY(!command.error.empty());
        return;
    }
    QCOMPARE(QString::fromStdString(command.file), file);
    QCOMPARE(QString::fromStdString(command.format), format);
    QCOMPARE(QString::fromStdString(command.output), output);
    QCOMPARE(command.page, page);
}

// The output column is what OutputPath must return for the extension handed to it.
void TestCommandLine::OutputGoesBesideTheInputUnlessNamed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("output");
    // Only the extension changes and the directory stays: dir/a.qelb with .svg becomes dir/a.svg.
    QTest::newRow("export") << QStringList{"--export", "svg", "dir/a.qelb"} << ".svg"
                            << "dir/a.svg";
    QTest::newRow("import") << QStringList{"--import", "s.exp"} << ".qelb"
                            << "s.qelb";
    // There is no extension to replace, so the new one is appended.
    QTest::newRow("no extension") << QStringList{"--export", "png", "plan"} << ".png"
                                  << "plan.png";
    // A name given with -o is used as it stands, directory included.
    QTest::newRow("named") << QStringList{"--import", "s.exp", "-o", "out/d.qelb"} << ".qelb"
                           << "out/d.qelb";
}

void TestCommandLine::OutputGoesBesideTheInputUnlessNamed()
{
    QFETCH(QStringList, args);
    QFETCH(QString, extension);
    QFETCH(QString, output);
    const CCommandLine command = Parse(args);
    // Rules out a refused command line first and shows its message, so that a wrong path is not
    // blamed on OutputPath.
    QVERIFY2(command.error.empty(), command.error.c_str());
    QCOMPARE(QString::fromStdString(command.OutputPath(extension.toStdString())), output);
}

void TestCommandLine::EveryFormatIsListedOnce()
{
    QStringList names;
    for (const auto &format : CExportCommand::Formats())
        names << QString::fromLatin1(format.name);
    // Comparing the whole list pins the order as well as the names; a format added, dropped or
    // listed twice fails here.
    QCOMPARE(names, QStringList({"qelb", "express", "dict", "html", "svg", "png", "pdf"}));
    // Find returns a pointer to the entry. paged is true for a format that prints pages, such as
    // svg, and false for one that writes text, such as express.
    QVERIFY(CExportCommand::Find("svg")->paged);
    QVERIFY(!CExportCommand::Find("express")->paged);
    // Names are matched with their case, and an unknown name gives null.
    QVERIFY(CExportCommand::Find("SVG") == nullptr);
}

void TestCommandLine::ExportOfAMissingFileFails()
{
    // The parser accepts a file that does not exist; the failure comes from Run, as status 1 and a
    // message on the stream passed in.
    const CCommandLine command =
        CCommandLine::Parse({"--export", "qelb", dir.filePath("none.qelb").toStdString()});
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), 1);
    QVERIFY(err.str().find("cannot open") != std::string::npos);
}

void TestCommandLine::ExportRefusesToOverwriteItsInput()
{
    const QString input = dir.filePath("same.qelb");
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ISO-10303-21;\n");
    file.close();
    // No -o is given, so the output name is derived: same.qelb with its extension replaced by
    // .qelb is same.qelb again, the input itself.
    const CCommandLine command = CCommandLine::Parse({"--export", "qelb", input.toStdString()});
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), 1);
    QVERIFY(err.str().find("overwrite") != std::string::npos);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Unchanged bytes show that the refusal came before the file was opened for writing, which
    // would have emptied it.
    QCOMPARE(file.readAll(), QByteArray("ISO-10303-21;\n"));
}

void TestCommandLine::PdfNamesWhatNoPagePrints()
{
    DiagramBuilder diagram;
    // On pages 297 mm wide, two columns make a sheet 5940 units across: x = 3500 lies on the
    // second page, which starts at 2970, and x = 7000 lies beyond both.
    diagram.view.page_cols = 2;
    diagram.view.page_rows = 1;
    CEntity &book = diagram.Entity("Книга", 20);
    CEntity &fund = diagram.Entity("Фонд", 21);
    fund.point = {3500, 100}; // page 2
    diagram.Entity("Вне", 22).point = {7000, 100};
    diagram.Attribute(book, "фонд", fund, 23);
    const QString input = dir.filePath(QStringLiteral("unprinted.qelb"));
    QVERIFY(diagram.doc.OnSaveDocument(input.toStdString()));

    const QString out = dir.filePath(QStringLiteral("unprinted.pdf"));
    std::ostringstream err;
    // Status 3, not 1: the PDF is written, but the entity off the sheet and the attribute between
    // the two others appear on no page of it.
    QCOMPARE(CExportCommand::Run(
                 CCommandLine::Parse({"--export", "pdf", input.toStdString(), "-o", out.toStdString()}), err),
             3);
    QVERIFY(QFile::exists(out));
    const QStringList lines = QString::fromStdString(err.str()).split('\n', Qt::SkipEmptyParts);
    // One line for each object that is not printed, the entity before the attribute. The size is
    // checked before the lines are indexed.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("vorlin: " + input + ": entity \"Вне\" (off the sheet)"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].contains("attribute \"фонд\""), qPrintable(lines[1]));

    // One page is what was asked for.
    std::ostringstream page_err;
    // Writes over the PDF of the first run. With a page named, the same two objects bring neither
    // a message nor status 3.
    QCOMPARE(CExportCommand::Run(CCommandLine::Parse({"--export", "pdf", input.toStdString(), "-o",
                                                      out.toStdString(), "--page", "1"}),
                                 page_err),
             0);
    QVERIFY2(page_err.str().empty(), page_err.str().c_str());
}

// Starts the built program and waits for it to end. With display_free set the program finds no
// display settings at all; otherwise it gets Qt's offscreen platform, on which the editor can
// start without a screen.
TestCommandLine::Result TestCommandLine::RunBinary(const QStringList &args, bool display_free)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps the settings of whoever runs the tests out of the result, and keeps the program from
    // touching them.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    if (display_free) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // An inherited platform choice such as offscreen would stand in for the missing display,
        // and the tests of that case would prove nothing.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // As for root in a container or a job started by cron.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORLIN_BINARY), args);
    // After 20 seconds the program is killed. The second wait lets it finish before the QProcess
    // is destroyed, which must not happen to a running process.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("timed out")};
    }
    // exitCode means nothing after a crash, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestCommandLine::BinaryVersionAndHelp()
{
    // Both options have to answer without a display, hence the true.
    const Result version = RunBinary({"--version"}, true);
    QCOMPARE(version.code, 0);
    // The adjacent literals join into one string, and the comparison is exact: one line and
    // nothing else on standard output.
    QCOMPARE(version.out, QStringLiteral("vorlin " VORLIN_VERSION "\n"));
    const Result help = RunBinary({"--help"}, true);
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.contains("--export FORMAT FILE.qelb"));
    // It is the one export that changes its input.
    QVERIFY2(help.out.contains("A dict export raises the schema version and saves FILE"),
             qPrintable(help.out));
}

void TestCommandLine::BinaryExportsWithoutADisplay()
{
    const QString out = dir.filePath(QStringLiteral("no-display.svg"));
    const Result result = RunBinary({"--export", "svg", example, "-o", out}, true);
    QVERIFY2(result.code == 0, qPrintable(result.err));
    // The advice to use xvfb-run belongs to the editor, which needs a display; an export must not
    // give it.
    QVERIFY(!result.err.contains("xvfb-run"));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<?xml"));
    // Without a display, a missing file must still be reported as such and not as a display
    // problem.
    const Result missing = RunBinary({"--export", "qelb", dir.filePath("none.qelb")}, true);
    QVERIFY(missing.code > 0);
    QVERIFY2(missing.err.contains("cannot open"), qPrintable(missing.err));
}

void TestCommandLine::PicturesAndPdfOfAnExample_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("magic");
    // The empty page stands for the whole sheet, for which no --page is passed. Two pages times
    // three formats make six rows.
    for (const char *page : {"", "2"}) {
        QTest::addRow("svg %s", page) << "svg" << page << QByteArray("<?xml version=\"1.0\"");
        // The escape ends before the P, which is not a hexadecimal digit, so the first byte is
        // 0x89 and the letters follow.
        QTest::addRow("png %s", page) << "png" << page << QByteArray("\x89PNG\r\n");
        QTest::addRow("pdf %s", page) << "pdf" << page << QByteArray("%PDF-");
    }
}

void TestCommandLine::PicturesAndPdfOfAnExample()
{
    QFETCH(QString, format);
    QFETCH(QString, page);
    QFETCH(QByteArray, magic);
    // The page is part of the name, example.svg for the sheet and example2.svg for page 2, so no
    // row can pass on the file of another.
    const QString out = dir.filePath(QStringLiteral("example%1.%2").arg(page, format));
    QStringList args{"--export", format, example, "-o", out};
    if (!page.isEmpty())
        args << "--page" << page;
    const CCommandLine command = Parse(args);
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), 0);
    // Checked apart from the status, because an export that succeeds must also stay silent.
    QVERIFY2(err.str().empty(), err.str().c_str());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(magic));
}

void TestCommandLine::APageBeyondTheSheetIsRefused()
{
    const QString out = dir.filePath(QStringLiteral("beyond.svg"));
    // The parser takes 5 as a valid page, for it does not know the sheet; only Run, with the
    // document read, can compare it with the 2 pages there are.
    const CCommandLine command = CCommandLine::Parse(
        {"--export", "svg", example.toStdString(), "-o", out.toStdString(), "--page", "5"});
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), 1);
    QVERIFY2(err.str().find("--page 5 is beyond the sheet") != std::string::npos, err.str().c_str());
    QVERIFY2(err.str().find("which has 2 pages") != std::string::npos, err.str().c_str());
    // The refusal must come before the output is created, or an empty picture would be left.
    QVERIFY(!QFile::exists(out));
}

void TestCommandLine::BinaryWithoutADisplayNamesXvfbRun()
{
    // No arguments means the editor, the one action here that needs a display. code > 0 also rules
    // out a crash, which RunBinary reports as -1.
    const Result result = RunBinary({}, true);
    QVERIFY(result.code > 0);
    QVERIFY2(result.err.contains("xvfb-run"), qPrintable(result.err));
}

void TestCommandLine::BinaryFailsOnAFileItCannotOpen()
{
    // Runs with the offscreen platform, so that the program gets as far as opening the file and
    // does not stop at the missing display.
    const Result result = RunBinary({dir.filePath("none.qelb")}, false);
    QVERIFY(result.code > 0);
    // Said once, not again after the message.
    QCOMPARE(result.err.count(QStringLiteral("none.qelb")), 1);
}

void TestCommandLine::BinaryRejectsBadArguments()
{
    // No test creates a.qelb; status 2 and this message show that the format is judged before the
    // file is looked for.
    const Result result = RunBinary({"--export", "gif", "a.qelb"}, true);
    QCOMPARE(result.code, 2);
    QVERIFY(result.err.contains("unknown export format"));
    const Result option = RunBinary({"--frobnicate"}, true);
    QCOMPARE(option.code, 2);
    // An unknown option prints the usage on standard error, unlike --help, which prints to
    // standard output.
    QVERIFY(option.err.contains("Usage"));
}

namespace {

// Instance numbers are shared out so that the pieces can be joined freely: #1 here, #2 to #6 for
// the entities, #7 to #9 for the attribute, and from #10 on for what a single row adds.
const QByteArray options =
    "#1=G_GLOBAL_OPTIONS(210,297,2,2,21,'Shop',0,'',(),(),(1,1,3,1),(0,0,0,0),(0,0,0,0),());\n";
// Both entities refer to #4, so they have the same extent. Person is #2 and Order is #5.
const QByteArray two_entities = "#2=G_ENTITY(#3,#4,(0,0),'Person','','','','',20,0,0,0);\n"
                                "#3=QEL_POINT(80,80);\n"
                                "#4=QEL_POINT(200,100);\n"
                                "#5=G_ENTITY(#6,#4,(0,0),'Order','','','','',21,1,0,0);\n"
                                "#6=QEL_POINT(600,80);\n";
// An attribute of Order whose type box is #end.
QByteArray Attribute(const QByteArray &end)
{
    // The line runs from (600,90), the left edge of Order, to (280,90), the right edge of Person
    // at 80 + 200. Passing #2 gives a sound attribute; passing #99, which nothing defines, leaves
    // its end dangling.
    return "#7=G_NORMAL((#8,#9),(0,0),#5," + end +
           ",'buyer','','',22,3,0,0,10,.F.,'',1,1,0,0,#8,.F.,0);\n"
           "#8=QEL_POINT(600,90);\n"
           "#9=QEL_POINT(280,90);\n";
}

} // namespace

// Wraps data in the header and the closing lines of a STEP exchange file and replaces an earlier
// file of that name. An empty path comes back when the file cannot be opened.
QString TestCommandLine::WriteDocument(const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // ENDSEC follows data directly, so data has to end with a line break of its own unless a
    // broken file is wanted.
    file.write("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
               "FILE_NAME('t.qelb','',(''),(''),'','','');\nFILE_SCHEMA(('EXPRESS_DATA_SHEMA'));\n"
               "ENDSEC;\nDATA;\n" +
               data + "ENDSEC;\nEND-ISO-10303-21;\n");
    return path;
}

// named lists what each message must contain, in the order of the messages. It is empty exactly
// where the status is 0.
void TestCommandLine::ExitStatusTellsWhetherObjectsWereLeftOut_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("named"); // each on a line of its own
    QTest::newRow("whole") << options + two_entities + Attribute("#2") << 0 << QStringList{};
    // The attribute is lost because #99 does not exist, and the message names the instance that
    // was left out, not the missing one.
    QTest::newRow("a dangling reference")
        << options + two_entities + Attribute("#99") << 3 << QStringList{"#7 G_NORMAL"};
    // Here the reference does resolve: #10 exists but is a point, and a line can end only at a
    // box. The instance starts at Person, #2.
    QTest::newRow("a line ending at a point")
        << options + two_entities +
               "#10=QEL_POINT(1,2);\n#11=G_NORMAL((#10,#10),(0,0),#2,#10,'x','','',23,3,0,0,"
               "10,.F.,'',1,1,0,0,#10,.F.,0);\n"
        << 3 << QStringList{"#11 G_NORMAL"};
    QTest::newRow("a wrong value") << options + two_entities + "#10=G_SIMPLE(#3,#4,(0,0),'text');\n"
                                   << 3 << QStringList{"#10 G_SIMPLE"};
    // With no instance to point at, the message can name only the missing type.
    QTest::newRow("no global options") << two_entities << 3 << QStringList{"G_GLOBAL_OPTIONS"};
    // The fourth value of the list (1,1,3,1) is dropped. The message names the attribute,
    // obj_width.
    QTest::newRow("three line widths")
        << "#1=G_GLOBAL_OPTIONS(210,297,2,2,21,'Shop',0,'',(),(),(1,1,3),(0,0,0,0),(0,0,0,0),());\n" +
               two_entities
        << 3 << QStringList{"obj_width"};
}

void TestCommandLine::ExitStatusTellsWhetherObjectsWereLeftOut()
{
    QFETCH(QByteArray, data);
    QFETCH(int, code);
    QFETCH(QStringList, named);
    const QString input = WriteDocument(QStringLiteral("status.qelb"), data);
    const QString output = dir.filePath(QStringLiteral("status.exp"));
    // The rows share their file names; without this the output of an earlier row would satisfy the
    // check for existence below.
    QFile::remove(output);
    const CCommandLine command =
        CCommandLine::Parse({"--export", "express", input.toStdString(), "-o", output.toStdString()});
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), code);
    // Holds for status 3 as well: damage is reported, but the rest is still exported.
    QVERIFY(QFile::exists(output));
    const QStringList lines = QString::fromStdString(err.str()).split('\n', Qt::SkipEmptyParts);
    // Also guards the loop, since a failed comparison returns and lines[i] is then never read past
    // the end.
    QCOMPARE(lines.size(), named.size());
    for (int i = 0; i < named.size(); ++i) {
        QVERIFY2(lines[i].startsWith("vorlin: " + input + ": "), qPrintable(lines[i]));
        QVERIFY2(lines[i].contains(named[i]), qPrintable(lines[i]));
    }
}

// The DICT export saves the document, which would lose what was left out.
void TestCommandLine::DictExportOfADamagedFileWritesNothing()
{
    // The same dangling reference that costs an express export only the attribute and status 3.
    const QString input =
        WriteDocument(QStringLiteral("damaged.qelb"), options + two_entities + Attribute("#99"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString output = dir.filePath(QStringLiteral("damaged.dict"));
    const CCommandLine command =
        CCommandLine::Parse({"--export", "dict", input.toStdString(), "-o", output.toStdString()});
    std::ostringstream err;
    // Status 1, not 3: here nothing may be written. The messages must name both the damaged
    // instance and the reason for refusing.
    QCOMPARE(CExportCommand::Run(command, err), 1);
    QVERIFY2(err.str().find("#7 G_NORMAL") != std::string::npos, err.str().c_str());
    QVERIFY2(err.str().find("the DICT export saves") != std::string::npos, err.str().c_str());
    QVERIFY(!QFile::exists(output));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Both files count: the output was not created, and the input still has the bytes read before
    // the run.
    QCOMPARE(file.readAll(), before);
}

void TestCommandLine::BinaryWritesADamagedFileAndExitsThree()
{
    const QString input =
        WriteDocument(QStringLiteral("binary.qelb"), options + two_entities + Attribute("#99"));
    const QString output = dir.filePath(QStringLiteral("binary.exp"));
    // The same damage through the real program, to show that the status of Run reaches the shell.
    const Result result = RunBinary({"--export", "express", input, "-o", output}, true);
    QCOMPARE(result.code, 3);
    QVERIFY2(result.err.contains("#7 G_NORMAL"), qPrintable(result.err));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Order loses its attribute but is itself still exported.
    QVERIFY(file.readAll().contains("ENTITY\tOrder;"));
    const Result help = RunBinary({"--help"}, true);
    QVERIFY2(help.out.contains("3 written, but objects of the document were left out"), qPrintable(help.out));
}

void TestCommandLine::BinaryOrdinaryExportPrintsNothing()
{
    const QString input =
        WriteDocument(QStringLiteral("ordinary.qelb"), options + two_entities + Attribute("#2"));
    // dict, the seventh format, is not in the list: it saves its input, which every round here
    // reads again.
    for (const char *format : {"express", "html", "qelb", "svg", "png", "pdf"}) {
        // The -out in the name keeps the qelb round from naming its own input, which would be
        // refused.
        const QString output = dir.filePath(QStringLiteral("ordinary-out.") + format);
        const Result result = RunBinary({"--export", format, input, "-o", output}, true);
        QCOMPARE(result.code, 0);
        // Standard error has to be empty too, so a stray warning from a library fails the test
        // even when the export succeeds.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.out, QString());
        QVERIFY(QFile::exists(output));
    }
}

void TestCommandLine::BinaryPrintsOneLinePerFailure()
{
    // The instance is never closed: its text runs straight into the ENDSEC that WriteDocument
    // adds, as in (210,2ENDSEC.
    const QString truncated = WriteDocument(QStringLiteral("truncated.qelb"), "#1=G_GLOBAL_OPTIONS(210,2");
    const Result result = RunBinary({"--export", "express", truncated}, true);
    QCOMPARE(result.code, 1);
    // One line break means one message, so the failure is not reported again by a caller.
    QCOMPARE(result.err.count('\n'), 1);
    QVERIFY2(result.err.contains("truncated.qelb"), qPrintable(result.err));
    // Without -o the output would be truncated.exp beside the input; a failed read must not leave
    // it there.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("truncated.exp"))));
}

// The person's settings are read, never written, by a command-line run.
void TestCommandLine::BinaryExportLeavesTheSettingsAlone()
{
    const QString input = WriteDocument(QStringLiteral("settings.qelb"), options + two_entities);
    // Lies under the XDG_CONFIG_HOME that RunBinary sets, so this is the file the started program
    // would use.
    const QString settings = dir.filePath(QStringLiteral("config/VorlinOptions/Vorlin++.conf"));
    // Earlier runs shared this directory, and a file left by one of them would spoil the check
    // that none is created.
    QFile::remove(settings);
    const Result fresh = RunBinary({"--export", "express", input}, true);
    QCOMPARE(fresh.code, 0);
    QVERIFY(!QFile::exists(settings));

    // The first run should have created nothing, so the directory may have to be made here.
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nShowObjectName=0\n");
    file.close();
    // The time of the last change would betray a file written again with the same contents, which
    // comparing bytes cannot show.
    const QDateTime written = QFileInfo(settings).lastModified();
    const Result kept = RunBinary({"--export", "html", input}, true);
    QCOMPARE(kept.code, 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Settings]\nShowObjectName=0\n"));
    QCOMPARE(QFileInfo(settings).lastModified(), written);
}

void TestCommandLine::BinaryHtmlExportNamesThePageItCannotWrite()
{
    const QString input = WriteDocument(QStringLiteral("pages.qelb"), options + two_entities);
    const QString blocked = dir.filePath(QStringLiteral("pages_list.html"));
    // Makes a directory of the name the export needs for one of its pages. As it is not empty, it
    // can be neither opened as a file nor simply replaced, and this holds for root as well, whom
    // file permissions would not stop.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/in-the-way")));
    const Result result = RunBinary({"--export", "html", input}, true);
    QCOMPARE(result.code, 1);
    QCOMPARE(result.err.count('\n'), 1);
    QVERIFY2(result.err.contains(QStringLiteral("Немогу открыть файл")), qPrintable(result.err));
    // The message must name the page that failed, not just the output as a whole.
    QVERIFY2(result.err.contains(blocked), qPrintable(result.err));
}

// Supplies main with the Qt application object. The include after it is needed because a Q_OBJECT
// class is declared in this .cpp and its meta-object code has to be compiled along with it.
QTEST_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
