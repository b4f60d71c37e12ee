#include "app/CommandLine.h"
#include "app/ExportCommand.h"
#include "export/DiagramBuilder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using Action = CCommandLine::Action;
Q_DECLARE_METATYPE(CCommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void Parses_data();
    void Parses();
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

private:
    struct Result
    {
        int code;
        QString out;
        QString err;
    };
    Result RunBinary(const QStringList &args, bool display_free);

    QTemporaryDir dir;
    // A sheet of two pages side by side.
    const QString example = QStringLiteral(VORLIN_SOURCE_DIR "/examples/library.qelb");
};

void TestCommandLine::initTestCase()
{
    QVERIFY(dir.isValid());
}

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
    QTest::newRow("help wins over a file") << QStringList{"a.qelb", "--help"} << Action::Help << ""
                                           << ""
                                           << "" << 0;
    QTest::newRow("export") << QStringList{"--export", "svg", "a.qelb"} << Action::Export << "a.qelb"
                            << "svg"
                            << "" << 0;
    QTest::newRow("export with output and page")
        << QStringList{"--export", "png", "a.qelb", "-o", "b.png", "--page", "3"} << Action::Export
        << "a.qelb"
        << "png"
        << "b.png" << 3;
    QTest::newRow("options before the file")
        << QStringList{"--page", "2", "--export", "pdf", "-o", "x.pdf", "a.qelb"} << Action::Export
        << "a.qelb"
        << "pdf"
        << "x.pdf" << 2;
    QTest::newRow("two files") << QStringList{"a.qelb", "b.qelb"} << Action::Error << ""
                               << ""
                               << "" << 0;
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << Action::Error << ""
                                    << ""
                                    << "" << 0;
    QTest::newRow("export without format") << QStringList{"--export"} << Action::Error << ""
                                           << ""
                                           << "" << 0;
    QTest::newRow("export without file") << QStringList{"--export", "svg"} << Action::Error << ""
                                         << ""
                                         << "" << 0;
    QTest::newRow("output without export") << QStringList{"a.qelb", "-o", "b"} << Action::Error << ""
                                           << ""
                                           << "" << 0;
    QTest::newRow("page zero") << QStringList{"--export", "svg", "a.qelb", "--page", "0"} << Action::Error
                               << ""
                               << ""
                               << "" << 0;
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
    std::vector<std::string> list;
    for (const QString &arg : args)
        list.push_back(arg.toStdString());
    const CCommandLine command = CCommandLine::Parse(list);
    QCOMPARE(command.action, action);
    if (action == Action::Error) {
        QVERIFY(!command.error.empty());
        return;
    }
    QCOMPARE(QString::fromStdString(command.file), file);
    QCOMPARE(QString::fromStdString(command.format), format);
    QCOMPARE(QString::fromStdString(command.output), output);
    QCOMPARE(command.page, page);
}

void TestCommandLine::EveryFormatIsListedOnce()
{
    QStringList names;
    for (const auto &format : CExportCommand::Formats())
        names << QString::fromLatin1(format.name);
    QCOMPARE(names, QStringList({"qelb", "express", "dict", "html", "svg", "png", "pdf"}));
    QVERIFY(CExportCommand::Find("svg")->paged);
    QVERIFY(!CExportCommand::Find("express")->paged);
    QVERIFY(CExportCommand::Find("SVG") == nullptr);
}

void TestCommandLine::ExportOfAMissingFileFails()
{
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
    const CCommandLine command = CCommandLine::Parse({"--export", "qelb", input.toStdString()});
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), 1);
    QVERIFY(err.str().find("overwrite") != std::string::npos);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("ISO-10303-21;\n"));
}

void TestCommandLine::PdfNamesWhatNoPagePrints()
{
    DiagramBuilder diagram;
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
    QCOMPARE(CExportCommand::Run(
                 CCommandLine::Parse({"--export", "pdf", input.toStdString(), "-o", out.toStdString()}), err),
             3);
    QVERIFY(QFile::exists(out));
    const QStringList lines = QString::fromStdString(err.str()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("vorlin: " + input + ": entity \"Вне\" (off the sheet)"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].contains("attribute \"фонд\""), qPrintable(lines[1]));

    // One page is what was asked for.
    std::ostringstream page_err;
    QCOMPARE(CExportCommand::Run(CCommandLine::Parse({"--export", "pdf", input.toStdString(), "-o",
                                                      out.toStdString(), "--page", "1"}),
                                 page_err),
             0);
    QVERIFY2(page_err.str().empty(), page_err.str().c_str());
}

TestCommandLine::Result TestCommandLine::RunBinary(const QStringList &args, bool display_free)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    if (display_free) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORLIN_BINARY), args);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, QStringLiteral("timed out")};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestCommandLine::BinaryVersionAndHelp()
{
    const Result version = RunBinary({"--version"}, true);
    QCOMPARE(version.code, 0);
    QCOMPARE(version.out, QStringLiteral("vorlin " VORLIN_VERSION "\n"));
    const Result help = RunBinary({"--help"}, true);
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.contains("--export FORMAT FILE.qelb"));
}

void TestCommandLine::BinaryExportsWithoutADisplay()
{
    const QString out = dir.filePath(QStringLiteral("no-display.svg"));
    const Result result = RunBinary({"--export", "svg", example, "-o", out}, true);
    QVERIFY2(result.code == 0, qPrintable(result.err));
    QVERIFY(!result.err.contains("xvfb-run"));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<?xml"));
    const Result missing = RunBinary({"--export", "qelb", dir.filePath("none.qelb")}, true);
    QVERIFY(missing.code > 0);
    QVERIFY2(missing.err.contains("cannot open"), qPrintable(missing.err));
}

void TestCommandLine::PicturesAndPdfOfAnExample_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("magic");
    for (const char *page : {"", "2"}) {
        QTest::addRow("svg %s", page) << "svg" << page << QByteArray("<?xml version=\"1.0\"");
        QTest::addRow("png %s", page) << "png" << page << QByteArray("\x89PNG\r\n");
        QTest::addRow("pdf %s", page) << "pdf" << page << QByteArray("%PDF-");
    }
}

void TestCommandLine::PicturesAndPdfOfAnExample()
{
    QFETCH(QString, format);
    QFETCH(QString, page);
    QFETCH(QByteArray, magic);
    const QString out = dir.filePath(QStringLiteral("example%1.%2").arg(page, format));
    QStringList args{"--export", format, example, "-o", out};
    if (!page.isEmpty())
        args << "--page" << page;
    const CCommandLine command = CCommandLine::Parse([&] {
        std::vector<std::string> list;
        for (const QString &arg : args)
            list.push_back(arg.toStdString());
        return list;
    }());
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), 0);
    QVERIFY2(err.str().empty(), err.str().c_str());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(magic));
}

void TestCommandLine::APageBeyondTheSheetIsRefused()
{
    const QString out = dir.filePath(QStringLiteral("beyond.svg"));
    const CCommandLine command = CCommandLine::Parse(
        {"--export", "svg", example.toStdString(), "-o", out.toStdString(), "--page", "5"});
    std::ostringstream err;
    QCOMPARE(CExportCommand::Run(command, err), 1);
    QVERIFY2(err.str().find("--page 5 is beyond the sheet") != std::string::npos, err.str().c_str());
    QVERIFY2(err.str().find("which has 2 pages") != std::string::npos, err.str().c_str());
    QVERIFY(!QFile::exists(out));
}

void TestCommandLine::BinaryWithoutADisplayNamesXvfbRun()
{
    const Result result = RunBinary({}, true);
    QVERIFY(result.code > 0);
    QVERIFY2(result.err.contains("xvfb-run"), qPrintable(result.err));
}

void TestCommandLine::BinaryFailsOnAFileItCannotOpen()
{
    const Result result = RunBinary({dir.filePath("none.qelb")}, false);
    QVERIFY(result.code > 0);
    QVERIFY2(result.err.contains("cannot open"), qPrintable(result.err));
}

void TestCommandLine::BinaryRejectsBadArguments()
{
    const Result result = RunBinary({"--export", "gif", "a.qelb"}, true);
    QCOMPARE(result.code, 2);
    QVERIFY(result.err.contains("unknown export format"));
    const Result option = RunBinary({"--frobnicate"}, true);
    QCOMPARE(option.code, 2);
    QVERIFY(option.err.contains("Usage"));
}

QTEST_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
