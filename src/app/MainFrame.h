#pragma once

#include <QMainWindow>

class CDiagramWidget;
class CVorlinApp;
class QAction;
class QMenu;

// The main window: the menu, the status bar and the diagram in the middle.
// Every menu command is a QAction with an objectName ("file_new",
// "export_express", "recent_file_1" ...) so that later parts can find and
// hook them; a command without a handler yet stays disabled.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CVorlinApp &app, QWidget *parent = nullptr);

    CDiagramWidget *Diagram() const { return diagram; }
    // Refreshes the title, the recent-file entries and the picture after the
    // document was replaced or saved.
    void DocumentChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *AddAction(QMenu *menu, const QString &name, const QString &text,
                       const QKeySequence &shortcut = {});
    void BuildMenus();
    void UpdateRecentFiles();

    CVorlinApp &app;
    CDiagramWidget *diagram;
    QMenu *file_menu = nullptr;
    QAction *recent_separator = nullptr;
    QList<QAction *> recent_actions;
};
