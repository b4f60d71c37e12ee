/*
 * Runs the exports in two ways and compares the written bytes. In-process tests build an app,
 * script the answers of the user interface, trigger a menu action by its object name and then
 * inspect file, document and messages. The scripted interface is never passed to the app; it only
 * has to be alive when a command asks something. The command-line test saves a small document,
 * starts the real program on it, and reopens the document to see whether the export changed it.
 */
#include "app/MainFrame.h"
#include "app/VorlinApp.h"
#include "export/ComplexTypesEditor.h"
#include "model/VorlinDoc.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The export commands of the File menu and of the command line.
class TestExportMenu : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots. The variable must be set before an app is created, so that
    // settings kept under it go to a temporary folder and not to the user's own.
    void initTestCase()
    {
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }

    void ExpressCommandWritesTheChosenFile()
    {
        ScriptedUserInterface ui;
        CVorlinApp app;
        QVERIFY(app.InitInstance({}));
        app.Document().shema_name = "Menu";
        const QString path = folder.filePath("menu.exp");
        ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &, const std::string &) {
            return std::optional<std::string>(path.toStdString());
        };
        Trigger(app, "export_express");
        // The whole file is compared, line ends included: the lines end in CR LF, but the last one
        // in LF alone. The 0 is the version of a new document, which this export leaves out of the
        // count.
        QCOMPARE(Read(path), QByteArray("SCHEMA Menu;\r\n--0 \r\nEND_SCHEMA;\n"));
        QVERIFY(ui.messages.empty());
    }

    void DictCommandRaisesTheVersion()
    {
        ScriptedUserInterface ui;
        CVorlinApp app;
        QVERIFY(app.InitInstance({}));
        const QString path = folder.filePath("menu.dict");
        ui.on_save_file = [&](const std::string &, const std::vector<FileFilter> &, const std::string &) {
            return std::optional<std::string>(path.toStdString());
        };
        Trigger(app, "export_dict");
        // The version goes from 0 to 1 and the file already carries the new number, so it is
        // raised before the text is written.
        QCOMPARE(app.Document().shema_ver, 1);
        QVERIFY(Read(path).contains("\r\nver 1\r\n"));
    }

    void OlderDictCommandsOnlyPointBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("reference") << "dict_load_reference";
        QTest::newRow("lost") << "dict_show_lost";
    }

    void OlderDictCommandsOnlyPointBack()
    {
        QFETCH(QString, name);
        ScriptedUserInterface ui;
        CVorlinApp app;
        QVERIFY(app.InitInstance({}));
        Trigger(app, name);
        // The command does nothing but show this one message; no file question is scripted.
        QCOMPARE(ui.messages.size(), std::size_t(1));
        QCOMPARE(ui.messages[0].text, std::string("Смотри предыдущую версию"));
    }

    void ComplexTypesCommandOpensItsDialog()
    {
        ScriptedUserInterface ui;
        CVorlinApp app;
        QVERIFY(app.InitInstance({}));
        app.Document().complex_types = {{4, {"A"}, nullptr}};
        std::size_t shown = 0;
        // Stands in for the user in the dialog. The editor works on a copy of the list; once the
        // callback has removed the entry and returned the result of Remove, the document's own
        // list must be empty and marked as changed.
        ui.on_dict_proper = [&](ComplexTypesEditor &editor) {
            shown = editor.WorkingCopy().size();
            return editor.Remove(0);
        };
        Trigger(app, "dict_complex_types");
        QCOMPARE(shown, std::size_t(1));
        QVERIFY(app.Document().complex_types.empty());
        QVERIFY(app.Document().modified);
    }

    void CommandLineExportsWithoutADisplay_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("start");
        // Only the beginning of each output is fixed. The document is saved with version 3:
        // EXPRESS prints 3, while DICT prints the raised 4.
        QTest::newRow("express") << "express"
                                 << "cli.exp" << QByteArray("SCHEMA Cli;\r\n--3 \r\nENTITY\tPerson;\r\n");
        QTest::newRow("dict") << "dict"
                              << "cli.dict" << QByteArray("QEL DICTIONARY FILE V 2.0\r\nCli\r\nver 4\r\n");
        QTest::newRow("html") << "html"
                              << "cli.html" << QByteArray("<HTML><HEAD><TITLE>EXPRESS</TITLE></HEAD>\r\n");
    }

    void CommandLineExportsWithoutADisplay()
    {
        QFETCH(QString, format);
        QFETCH(QString, output);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        const QString document = dir.filePath("cli.qelb");
        {
            // The inner scope destroys document and view before the program starts, leaving just
            // the saved file. Without an app, the two have to be linked by hand in both
            // directions.
            CVorlinDoc doc;
            CVorlinView view(&doc);
            doc.view = &view;
            doc.shema_name = "Cli";
            doc.shema_ver = 3;
            auto *person = new CEntity(&view, false);
            person->name = "Person";
            person->id = 20;
            doc.boxes.Add(person);
            QVERIFY(doc.OnSaveDocument(document.toStdString()));
        }
        QProcess vorlin;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no DISPLAY the program cannot rely on an X screen, as on a build server.
        environment.remove(QStringLiteral("DISPLAY"));
        vorlin.setProcessEnvironment(environment);
        // No output path is given, so the result is expected beside the document under its base
        // name: cli.qelb becomes cli.exp, cli.dict or cli.html. The HTML export adds two companion
        // files.
        vorlin.start(QStringLiteral(VORLIN_BINARY), {"--export", format, document});
        QVERIFY(vorlin.waitForFinished(30000));
        QCOMPARE(vorlin.exitCode(), 0);
        QVERIFY2(Read(dir.filePath(output)).startsWith(start), Read(dir.filePath(output)).constData());
        if (format == "html") {
            QVERIFY(QFile::exists(dir.filePath("cli_list.html")));
            QVERIFY(QFile::exists(dir.filePath("cli_data.html")));
        }
        // Only the DICT export saves the document, with the raised version.
        CVorlinDoc reopened;
        CVorlinView view(&reopened);
        reopened.view = &view;
        QVERIFY(reopened.OnOpenDocument(document.toStdString()));
        QCOMPARE(reopened.shema_ver, format == "dict" ? 4 : 3);
    }

private:
    static void Trigger(CVorlinApp &app, const QString &name)
    {
        auto *action = app.MainFrame()->findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        // Triggering a disabled action does nothing, so without this check a command that is
        // switched off would show up only as a puzzling later failure.
        QVERIFY(action->isEnabled());
        action->trigger();
    }

    // Opens without text translation so that CR LF survives for the byte comparisons. A file that
    // cannot be opened reads as empty, which then fails the caller's comparison.
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir config;
    QTemporaryDir folder;
};

QTEST_MAIN(TestExportMenu)
#include "tst_ExportMenu.moc"
