#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>

class CDiagramWidget;
class CLockIndicators;
class CVorlinApp;
class QAction;
class QMenu;
class QToolBar;

// The main window: the menu, the three toolbars (main, tools, alignment),
// the status bar and the diagram in the middle.
//
// Every command is a QAction named after the command ("file_new",
// "zoom_in", "tool_entity" ...; its icon has the same name). A command of
// the view carries its id (view/CommandIds.h) in the property "command_id":
// it runs CVorlinView::OnCommand and takes its enabled and checked state from
// CVorlinView::GetCommandState, so a command nobody registered stays
// disabled and a part of the view that registers one needs nothing here.
// The application's own commands (the document file, the window's parts,
// about) are handled by the window and CVorlinApp.
class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(CVorlinApp &app, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CDiagramWidget *Diagram() const { return diagram; }
    QToolBar *MainToolBar() const { return main_bar; }
    QToolBar *ToolsToolBar() const { return tools_bar; }
    QToolBar *AlignToolBar() const { return align_bar; }
    CLockIndicators *LockIndicators() const { return locks; }
    // The action of a command by its name; null for an unknown name.
    QAction *Action(const QString &name) const { return actions.value(name); }

    // Refreshes the title and the recent-file entries after the document was
    // replaced or saved.
    void DocumentChanged();
    // Takes the enabled and checked state of every view command from the
    // view, and the window title's unsaved-changes mark from the document.
    void UpdateCommandStates();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateViewActions();
    void CreateAppActions();
    QAction *NewAction(const QString &name, const QString &text, const QString &tip);
    void AddAppAction(const QString &name, const QString &text, const QString &tip,
                      const QList<QKeySequence> &shortcuts, std::function<void()> handler);
    void CreateWindowPartActions();
    void BuildMenus();
    void BuildToolBars();
    void BuildStatusBar();
    // Entries are action names; "|" is a separator.
    void Fill(QMenu *menu, const QStringList &entries);
    QMenu *AddMenu(QMenu *parent, const QString &name, const QString &text, const QStringList &entries);
    QToolBar *AddToolBar(const QString &name, const QString &title, QSize icon_size,
                         const QStringList &entries);
    void UseFadedDisabledIcons(QToolBar *bar);
    void RunViewCommand(int id);
    void UpdateTitle();
    void UpdateRecentFiles();

    CVorlinApp &app;
    CDiagramWidget *diagram;
    QToolBar *main_bar = nullptr;
    QToolBar *tools_bar = nullptr;
    QToolBar *align_bar = nullptr;
    CLockIndicators *locks = nullptr;
    QHash<QString, QAction *> actions;
    QList<QAction *> view_actions;
    QAction *recent_separator = nullptr;
    QList<QAction *> recent_actions;
};
