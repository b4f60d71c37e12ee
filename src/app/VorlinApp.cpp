/*
 * Starts the program and owns its document, view, main window, printer and autosave. Run parses
 * the command line and then prints an answer, runs an export or import without a window, or builds
 * CVorlinApp and enters Qt's event loop. Commands that replace the document first ask SaveModified
 * about unsaved changes, and DocumentReplaced or DocumentChanged afterwards brings the view and
 * the window up to date. The profile and the user interface are reached through global hooks that
 * are set at construction and cleared at destruction, so the design allows one CVorlinApp at a
 * time.
 */
#include "app/VorlinApp.h"

#include "app/AboutDlg.h"
#include "app/CommandLine.h"
#include "app/CommandReport.h"
#include "app/ExportCommand.h"
#include "app/ImportCommand.h"
#include "app/MainFrame.h"
#include "app/ModalRun.h"
#include "app/PrintCommands.h"
#include "dialogs/ImportReportDlg.h"
#include "import/ExpressImport.h"
#include "model/NameRule.h"
#include "model/VorlinDoc.h"
#include "qt/DiagramPrinter.h"
#include "view/VorlinView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTranslator>

#include <cstdlib>
#include <functional>
#include <iostream>

// Set by the constructor and cleared by the destructor. Exports and imports build no CVorlinApp,
// so it stays null there.
CVorlinApp *CVorlinApp::instance = nullptr;

namespace {

const std::vector<FileFilter> DOCUMENT_FILTERS = {
    {"Файлы qelb(*.qelb)", "*.qelb"},
    {"Все файлы (*.*)", "*.*"},
};

const std::vector<FileFilter> EXPRESS_FILTERS = {
    {"Схемы EXPRESS (*.exp)", "*.exp"},
    {"Все файлы (*.*)", "*.*"},
};

// An explicit QT_QPA_PLATFORM counts as a display, because platforms such as "offscreen" need no
// screen. Testing first allows a readable message, where QApplication would abort the process if
// it found nothing to connect to.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt derives the per-user folders from these names, RecoveryFolder's among them, so they have to
// be set before such a path is asked for.
void NameTheApplication()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(QtProfile::ORGANIZATION));
    QCoreApplication::setApplicationName(QString::fromLatin1(QtProfile::APPLICATION));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORLIN_VERSION));
    // The window's application id on Wayland: the desktop entry it belongs to.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlin.Vorlin"));
}

// "/home/u/a.qelb" gives "a.qelb"; a document without a file goes by the program's name.
QString DocumentName(const std::string &path)
{
    return path.empty() ? QStringLiteral("Vorlin++") : QFileInfo(QString::fromStdString(path)).fileName();
}

QString RecoveryQuestion(const CRecoveryFile &file)
{
    const QString when =
        QDateTime::fromSecsSinceEpoch(file.written).toString(QStringLiteral("dd.MM.yyyy в HH:mm"));
    // Both strings go into a single arg call, so a "%1" or "%2" that happens to be part of a file
    // name is not replaced in turn.
    const QString document = file.original.empty()
                                 ? QStringLiteral("нового документа, который ещё не был сохранён")
                                 : QStringLiteral("документа %1 (%2)")
                                       .arg(DocumentName(file.original),
                                            QDir::toNativeSeparators(QString::fromStdString(file.original)));
    return QStringLiteral(
               "Редактор Vorlin++ был завершён, не сохранив изменения %1. Их копия записана %2.\n\n"
               "Восстановить документ? \"Да\" откроет копию, \"Нет\" удалит её, "
               "\"Отмена\" оставит её до следующего запуска.")
        .arg(document, when);
}

// Where nobody can see a window, messages go to stderr and questions take
// their default answer (the console user interface that is installed
// until we replace it).
bool CanShowWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// A script that runs an export reads stderr for the export's own messages:
// Qt's notes (XDG_RUNTIME_DIR not set, and the like) stay out of it; only
// what stops Qt is passed on.
void KeepQtNotesOutOfTheCommandLine(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // A fatal message still ends the process: Qt aborts once the handler has returned.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "vorlin: " << message.toStdString() << '\n';
}

// An export or an import never opens a window, so it needs no display at all.
int RunWithoutWindow(int argc, char *argv[], const std::function<int()> &command)
{
    // The platform is picked while QGuiApplication is constructed, so the variable must be set
    // before that; it also overrides a value from the caller's environment. The message handler
    // goes in early too, to catch the notes Qt writes while starting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtNotesOutOfTheCommandLine);
    QGuiApplication app(argc, argv);
    NameTheApplication();
    QtProfile profile(QtProfile::Access::ReadOnly);
    SetAppProfile(&profile);
    const int code = command();
    // The hook is cleared before the local profile goes out of scope, so it is not left pointing
    // at a destroyed object.
    SetAppProfile(nullptr);
    return code;
}

} // namespace

// Returns the process's exit code. All actions except Edit return from inside the switch, so the
// display test below does not stand in the way of an export on a machine without a screen.
int CVorlinApp::Run(int argc, char *argv[])
{
    // The icons are compiled into the static Qt library; its resource
    // registration has to be pulled in by name.
    Q_INIT_RESOURCE(vorlin);
    const CCommandLine command = CCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
    case CCommandLine::Action::Error:
        std::cerr << "vorlin: " << command.error << "\n\n" << CCommandLine::Usage();
        return CCommandReport::wrong_usage;
    case CCommandLine::Action::Version:
        std::cout << "vorlin " << VORLIN_VERSION << '\n';
        return 0;
    case CCommandLine::Action::Help:
        std::cout << CCommandLine::Usage();
        return 0;
    case CCommandLine::Action::Export:
        return RunWithoutWindow(argc, argv, [&] { return CExportCommand::Run(command, std::cerr); });
    case CCommandLine::Action::Import:
        return RunWithoutWindow(argc, argv, [&] { return CImportCommand::Run(command, std::cerr); });
    case CCommandLine::Action::Edit:
        break;
    }
    if (!HasDisplay()) {
        std::cerr << "vorlin: there is no display to show the editor on; run it as \"xvfb-run -a vorlin "
                     "[FILE.qelb]\", or write a file without a window with \"vorlin --export FORMAT "
                     "FILE.qelb\".\n";
        return 1;
    }
    QApplication app(argc, argv);
    NameTheApplication();
    // Needs the application object, and comes before the first dialog so that Qt's own texts are
    // translated when they are built.
    TranslateQtDialogs();
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorlin.svg")));
    // Declared after the QApplication and therefore destroyed before it; widgets must not outlive
    // the application object.
    CVorlinApp vorlin;
    if (!vorlin.InitInstance(command.file))
        return 1;
    return app.exec();
}

// The order counts: the profile and the user interface are hooked up first, since the document
// already reads its options while it is built. On a platform without visible windows the console
// user interface stays in place.
CVorlinApp::CVorlinApp() : page_layout(CDiagramPrinter::DefaultPageLayout())
{
    instance = this;
    SetAppProfile(&profile);
    if (CanShowWindows()) {
        SetAppUserInterface(&ui);
        ui_installed = true;
    }
    // The document reads its options from the profile as it is built.
    doc = std::make_unique<CVorlinDoc>();
    // Document and view refer to each other by raw pointers, so both have to exist for as long as
    // either is in use.
    view = std::make_unique<CVorlinView>(doc.get());
    doc->view = view.get();
    CPrintCommands::RegisterCopyPicture(*view);
}

CVorlinApp::~CVorlinApp()
{
    // A copy of changes that a save outside the file commands (the DICT
    // export) has stored since would be offered at the next start.
    if (!doc->modified)
        autosave.Forget();
    // Taken down against the order of creation: the window refers to the view, and the view to the
    // document. The profile is flushed after them, so a setting written on the way down still
    // reaches the file.
    frame.reset();
    view.reset();
    doc.reset();
    if (ui_installed)
        SetAppUserInterface(nullptr);
    profile.Flush();
    SetAppProfile(nullptr);
    instance = nullptr;
}

void CVorlinApp::TranslateQtDialogs()
{
    // Static because Qt stores just the pointer to an installed translator. The isEmpty test keeps
    // a second call from installing it twice, and if the file cannot be loaded, Qt's texts stay
    // untranslated.
    static QTranslator translator;
    if (translator.isEmpty() &&
        translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

// The document is loaded before the window is created, so a file that cannot be opened ends the
// start without a window flashing up. False makes Run exit with 1.
bool CVorlinApp::InitInstance(const std::string &file)
{
    if (file.empty()) {
        doc->OnNewDocument();
    } else if (!OpenDocumentFile(QString::fromStdString(file))) {
        // Without windows the console user interface has already said why.
        if (ui_installed)
            std::cerr << "vorlin: cannot open " << file << '\n';
        return false;
    }
    frame = std::make_unique<CMainFrame>(*this);
    ui.SetParent(frame.get());
    // While the file was being opened there was no window to notify, so the title and the recent
    // files are brought up to date here.
    frame->DocumentChanged();
    // A new document at start: the program's own title.
    if (file.empty())
        frame->setWindowTitle(QStringLiteral("Редактор Vorlin++[*]"));
    frame->show();
    // Comes after show, so the recovery question has a visible window to open over and a failure
    // can be shown in its status bar.
    StartAutosave();
    return true;
}

QString CVorlinApp::RecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

// Without a window the text is dropped, so this can be called at any stage of the start.
void CVorlinApp::ShowStatus(const QString &text)
{
    if (frame)
        frame->statusBar()->showMessage(text);
}

void CVorlinApp::StartAutosave()
{
    // Failing to start costs the recovery copies but not the session: the reason goes to the
    // status bar, no timer runs and editing goes on.
    if (!autosave.Start(RecoveryFolder().toStdString())) {
        ShowStatus(QStringLiteral("Копии для восстановления не сохраняются: %1")
                       .arg(QString::fromStdString(autosave.Error())));
        return;
    }
    OfferRecovery();
    // Old copies are offered before the timer starts, so no tick can arrive while that question is
    // open. An interval of zero or less turns the periodic copies off but not the offer. The timer
    // counts milliseconds, so 60 seconds become 60000.
    if (const int seconds = CAutosave::Interval(AppProfile()); seconds > 0) {
        QObject::connect(&autosave_timer, &QTimer::timeout, [this] { AutosaveNow(); });
        autosave_timer.start(seconds * 1000);
    }
}

// One document at a time: after a restore the other copies wait for the
// next start. Enter keeps a copy, so no answer given in haste loses one.
void CVorlinApp::OfferRecovery()
{
    std::vector<CRecoveryFile> orphans = autosave.FindOrphans();
    for (CRecoveryFile &orphan : orphans) {
        const int answer = AppUserInterface().MessageBox(RecoveryQuestion(orphan).toStdString(),
                                                         MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
        // No deletes this copy and moves on to the next. A Yes whose Restore fails moves on as
        // well, without the copy being discarded here; Cancel leaves it alone.
        if (answer == IDNO) {
            orphan.Discard();
        } else if (answer == IDYES && autosave.Restore(*doc, orphan)) {
            DocumentReplaced();
            return;
        }
    }
}

void CVorlinApp::AutosaveNow()
{
    // A failed copy is reported in the status bar rather than in a box, which would interrupt the
    // work, and the timer keeps running, so the next tick tries again.
    if (!autosave.Tick(*doc))
        ShowStatus(QStringLiteral("Не удалось записать копию для восстановления: %1")
                       .arg(QString::fromStdString(autosave.Error())));
}

// Created on first use, so a session that does not print builds no QPrinter. The stored layout is
// applied at that moment alone; later calls return the same printer with whatever the dialogs have
// set on it.
QPrinter &CVorlinApp::Printer()
{
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageLayout(page_layout);
    }
    return *printer;
}

// For a different document: the view starts afresh before the usual refresh. A save calls
// DocumentChanged alone, which repaints and updates the window but leaves the view's state.
void CVorlinApp::DocumentReplaced()
{
    view->OnInitialUpdate();
    DocumentChanged();
}

void CVorlinApp::DocumentChanged()
{
    view->Invalidate();
    if (frame)
        frame->DocumentChanged();
}

// True means the caller may go on and replace the document. Yes passes on the result of the save,
// so a failed save or a cancelled file dialog stops the outer command too.
bool CVorlinApp::SaveModified()
{
    if (!doc->modified)
        return true;
    const std::string question =
        QStringLiteral("Сохранить изменения в %1?").arg(DocumentName(doc->path_name)).toStdString();
    switch (AppUserInterface().MessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return OnFileSave();
    case IDNO:
        // The modified flag stays set after No, so the destructor would not drop the recovery
        // copy, and the declined changes would be offered at the next start.
        autosave.Forget();
        return true;
    default:
        return false;
    }
}

bool CVorlinApp::OnFileNew()
{
    if (!SaveModified())
        return false;
    const bool done = doc->OnNewDocument();
    DocumentReplaced();
    return done;
}

bool CVorlinApp::OnFileOpen()
{
    if (!SaveModified())
        return false;
    const std::optional<std::string> path =
        AppUserInterface().ChooseOpenFile(doc->path_name, DOCUMENT_FILTERS);
    // A cancelled dialog gives false and leaves the current document untouched.
    return path && OpenDocumentFile(QString::fromStdString(*path));
}

// Does not ask about unsaved changes, so a caller with an edited document has to go through
// SaveModified first, as OnFileOpen does.
bool CVorlinApp::OpenDocumentFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        AppUserInterface().MessageBox(
            QStringLiteral("Не удалось открыть файл %1: такого файла нет.").arg(path).toStdString(),
            MB_OK | MB_ICONSTOP);
        recent_files.Remove(path);
        return false;
    }
    CFileProgress progress(frame.get(), QStringLiteral("Открытие файла %1...").arg(info.fileName()),
                           progress_delay_ms);
    if (!doc->OnOpenDocument(info.absoluteFilePath().toStdString(), progress.Callback())) {
        // Stopping the load says nothing against the file, so its recent entry stays; a load that
        // failed by itself removes it.
        if (!progress.Stopped())
            recent_files.Remove(path);
        return false;
    }
    // Stored as an absolute path, so a relative name from the command line still means the same
    // file at the next save.
    doc->path_name = info.absoluteFilePath().toStdString();
    doc->SetModifiedFlag(false);
    recent_files.Add(path);
    DocumentReplaced();
    return true;
}

bool CVorlinApp::OnFileImportExpress()
{
    if (!SaveModified())
        return false;
    const std::optional<std::string> path = AppUserInterface().ChooseOpenFile({}, EXPRESS_FILTERS);
    if (!path)
        return false;
    const QFileInfo info(QString::fromStdString(*path));
    ExpressImport::Result result;
    {
        // The inner block ends the progress display before the error box or the report opens.
        CFileProgress progress(frame.get(), QStringLiteral("Импорт схемы %1...").arg(info.fileName()),
                               progress_delay_ms);
        result = ExpressImport::RunFile(*path, {}, *doc, progress.Callback());
    }
    if (!result.done) {
        AppUserInterface().MessageBox(QStringLiteral("Не удалось импортировать схему %1: %2.")
                                          .arg(info.fileName(), QString::fromStdString(result.error))
                                          .toStdString(),
                                      MB_OK | MB_ICONSTOP);
        // The import works directly on the open document, so the view and the window are refreshed
        // after a failure as well.
        DocumentChanged();
        return false;
    }
    // A new document: saving asks for its file.
    doc->path_name.clear();
    // With no path and the flag set, closing asks about saving, and OnFileSave turns to
    // OnFileSaveAs.
    doc->SetModifiedFlag(true);
    DocumentReplaced();
    CImportReportDlg report(result.report, info.fileName(), frame.get());
    ModalRun::Exec(report);
    return true;
}

// Shared by Save and Save As. The path, the recovery copy and the recent files change after a
// successful write alone, so a failure leaves the document tied to its former file with its
// recovery copy kept.
bool CVorlinApp::SaveTo(const QString &path)
{
    CFileProgress progress(frame.get(),
                           QStringLiteral("Сохранение файла %1...").arg(QFileInfo(path).fileName()),
                           progress_delay_ms);
    if (!doc->OnSaveDocument(path.toStdString(), progress.Callback()))
        return false;
    doc->path_name = QFileInfo(path).absoluteFilePath().toStdString();
    autosave.Forget();
    recent_files.Add(path);
    DocumentChanged();
    return true;
}

bool CVorlinApp::OnFileSave()
{
    if (doc->path_name.empty())
        return OnFileSaveAs();
    return SaveTo(QString::fromStdString(doc->path_name));
}

bool CVorlinApp::OnFileSaveAs()
{
    // A document without a file is offered under a default name; otherwise the dialog starts at
    // the present file.
    const std::string initial = doc->path_name.empty() ? std::string("Vorlin++.qelb") : doc->path_name;
    const std::optional<std::string> path =
        AppUserInterface().ChooseSaveFile(initial, DOCUMENT_FILTERS, "qelb");
    // The new path is recorded inside SaveTo, so cancelling here keeps the old one.
    return path && SaveTo(QString::fromStdString(*path));
}

void CVorlinApp::OnAppAbout()
{
    CAboutDlg about(frame.get());
    ModalRun::Exec(about);
}

bool CVorlinApp::CheckObjectName(const std::string &name)
{
    return CNameRule::CheckName(name);
}
