#include "app/VorlinApp.h"

#include "app/AboutDlg.h"
#include "app/CommandLine.h"
#include "app/ExportCommand.h"
#include "app/MainFrame.h"
#include "model/NameRule.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

#include <cstdlib>
#include <iostream>

CVorlinApp *CVorlinApp::instance = nullptr;

namespace {

const std::vector<FileFilter> DOCUMENT_FILTERS = {
    {"Файлы qelb(*.qelb)", "*.qelb"},
    {"Все файлы (*.*)", "*.*"},
};

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void NameTheApplication()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(QtProfile::ORGANIZATION));
    QCoreApplication::setApplicationName(QString::fromLatin1(QtProfile::APPLICATION));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORLIN_VERSION));
}

// Where nobody can see a window, messages go to stderr and questions take
// their default answer (the console user interface that is installed
// until we replace it).
bool CanShowWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

int CVorlinApp::Run(int argc, char *argv[])
{
    // The icons are compiled into the static Qt library; its resource
    // registration has to be pulled in by name.
    Q_INIT_RESOURCE(vorlin);
    const CCommandLine command = CCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
    case CCommandLine::Action::Error:
        std::cerr << "vorlin: " << command.error << "\n\n" << CCommandLine::Usage();
        return 2;
    case CCommandLine::Action::Version:
        std::cout << "vorlin " << VORLIN_VERSION << '\n';
        return 0;
    case CCommandLine::Action::Help:
        std::cout << CCommandLine::Usage();
        return 0;
    case CCommandLine::Action::Export: {
        // An export never opens a window, so it needs no display at all.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        NameTheApplication();
        QtProfile profile;
        SetAppProfile(&profile);
        const int code = CExportCommand::Run(command, std::cerr);
        SetAppProfile(nullptr);
        return code;
    }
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
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorlin.svg")));
    CVorlinApp vorlin;
    if (!vorlin.InitInstance(command.file))
        return 1;
    return app.exec();
}

CVorlinApp::CVorlinApp()
    : page_layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                  QPageLayout::Millimeter)
{
    instance = this;
    SetAppProfile(&profile);
    if (CanShowWindows()) {
        SetAppUserInterface(&ui);
        ui_installed = true;
    }
    // The document reads its options from the profile as it is built.
    doc = std::make_unique<CVorlinDoc>();
    view = std::make_unique<CVorlinView>(doc.get());
    doc->view = view.get();
}

CVorlinApp::~CVorlinApp()
{
    frame.reset();
    view.reset();
    doc.reset();
    if (ui_installed)
        SetAppUserInterface(nullptr);
    profile.Flush();
    SetAppProfile(nullptr);
    instance = nullptr;
}

bool CVorlinApp::InitInstance(const std::string &file)
{
    if (file.empty()) {
        doc->OnNewDocument();
    } else if (!OpenDocumentFile(QString::fromStdString(file))) {
        std::cerr << "vorlin: cannot open " << file << '\n';
        return false;
    }
    frame = std::make_unique<CMainFrame>(*this);
    ui.SetParent(frame.get());
    frame->setWindowTitle(QStringLiteral("Редактор Vorlin++"));
    frame->show();
    return true;
}

QPrinter &CVorlinApp::Printer()
{
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageLayout(page_layout);
    }
    return *printer;
}

void CVorlinApp::DocumentChanged()
{
    view->Invalidate();
    if (frame)
        frame->DocumentChanged();
}

bool CVorlinApp::SaveModified()
{
    if (!doc->modified)
        return true;
    const QString name = doc->path_name.empty()
                             ? QStringLiteral("Vorlin++")
                             : QFileInfo(QString::fromStdString(doc->path_name)).fileName();
    const std::string question = QStringLiteral("Сохранить изменения в %1?").arg(name).toStdString();
    switch (AppUserInterface().MessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return OnFileSave();
    case IDNO:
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
    DocumentChanged();
    return done;
}

bool CVorlinApp::OnFileOpen()
{
    if (!SaveModified())
        return false;
    const std::optional<std::string> path =
        AppUserInterface().ChooseOpenFile(doc->path_name, DOCUMENT_FILTERS);
    return path && OpenDocumentFile(QString::fromStdString(*path));
}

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
        if (!progress.Stopped())
            recent_files.Remove(path);
        return false;
    }
    doc->path_name = info.absoluteFilePath().toStdString();
    doc->modified = false;
    recent_files.Add(path);
    DocumentChanged();
    return true;
}

bool CVorlinApp::SaveTo(const QString &path)
{
    CFileProgress progress(frame.get(),
                           QStringLiteral("Сохранение файла %1...").arg(QFileInfo(path).fileName()),
                           progress_delay_ms);
    if (!doc->OnSaveDocument(path.toStdString(), progress.Callback()))
        return false;
    doc->path_name = QFileInfo(path).absoluteFilePath().toStdString();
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
    const std::string initial = doc->path_name.empty() ? std::string("Vorlin++.qelb") : doc->path_name;
    const std::optional<std::string> path =
        AppUserInterface().ChooseSaveFile(initial, DOCUMENT_FILTERS, "qelb");
    return path && SaveTo(QString::fromStdString(*path));
}

void CVorlinApp::OnAppAbout()
{
    CAboutDlg about(frame.get());
    about.exec();
}

bool CVorlinApp::CheckObjectName(const std::string &name)
{
    return CNameRule::CheckName(name);
}
