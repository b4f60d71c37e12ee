#pragma once

#include "app/FileProgress.h"
#include "app/QtProfile.h"
#include "app/QtUserInterface.h"
#include "app/RecentFileList.h"
#include "store/Autosave.h"

#include <QPageLayout>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>

class CMainFrame;
class CVorlinDoc;
class CVorlinView;
class QPrinter;

// The application object: profile, user interface, the one document with
// its view, the main window and the document file commands. Members are
// built in declaration order and destroyed in reverse, so the document
// writes its options to the profile before the profile goes.
class CVorlinApp
{
public:
    // The whole program: parses the command line, then exports, prints the
    // version or usage, or runs the editor. Returns the exit code.
    static int Run(int argc, char *argv[]);

    // Needs a QApplication. Installs the profile and the user interface.
    CVorlinApp();
    ~CVorlinApp();

    CVorlinApp(const CVorlinApp &) = delete;
    CVorlinApp &operator=(const CVorlinApp &) = delete;

    // Start-up: a new document, or the file given; then the main window,
    // and the offer to restore what editors that died had not saved.
    // False when the file cannot be opened (the program ends).
    bool InitInstance(const std::string &file);

    // The autosave timer's work: a recovery copy of unsaved changes. Asks
    // nothing; a copy that cannot be written is named in the status bar.
    void AutosaveNow();
    // The recovery folder: "recovery" in the application's data folder.
    static QString RecoveryFolder();

    // The document file commands. Each returns true when it did its work;
    // false when refused, cancelled or failed (the document is unchanged).
    bool OnFileNew();
    bool OnFileOpen();
    bool OpenDocumentFile(const QString &path);
    // "Импорт EXPRESS...": a schema drawn and laid out as a new, unsaved
    // document, then the report of what was drawn and left out.
    bool OnFileImportExpress();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Before the document is replaced or the program ends: asks whether to
    // save a modified document. False when the person cancels or the save
    // fails.
    bool SaveModified();
    void OnAppAbout();

    // The rule object names must obey; asks the person when it is broken
    // (true: the name may be used).
    static bool CheckObjectName(const std::string &name);

    // Qt's own dialogs (files, printing, fonts, colours) speak Russian like
    // the rest of the program, whatever the system's language.
    static void TranslateQtDialogs();

    CVorlinDoc &Document() { return *doc; }
    CVorlinView &View() { return *view; }
    CMainFrame *MainFrame() { return frame.get(); }
    CRecentFileList &RecentFiles() { return recent_files; }
    // Page setup and printing start from these; landscape A4 at start.
    QPageLayout &PageLayout() { return page_layout; }
    QPrinter &Printer();

    static CVorlinApp *Instance() { return instance; }

    // How long an open or a save runs before its progress dialog shows.
    int progress_delay_ms = CFileProgress::default_delay_ms;

private:
    bool SaveTo(const QString &path);
    // After a new or opened document: the view starts afresh.
    void DocumentReplaced();
    // After the document or its file changed: the window follows.
    void DocumentChanged();
    void StartAutosave();
    void OfferRecovery();
    void ShowStatus(const QString &text);

    static CVorlinApp *instance;

    QtProfile profile;
    QtUserInterface ui;
    bool ui_installed = false;
    CRecentFileList recent_files;
    QPageLayout page_layout;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<CVorlinDoc> doc;
    std::unique_ptr<CVorlinView> view;
    std::unique_ptr<CMainFrame> frame;
    CAutosave autosave;
    QTimer autosave_timer;
};
