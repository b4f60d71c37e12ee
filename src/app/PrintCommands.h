#pragma once

class CVorlinApp;
class CVorlinView;
class QWidget;

// "Печать...", "Предварительный просмотр" and "Установки принтера...": Qt's
// print dialogs on the application's printer, printing the sheet one
// printed sheet per page; and the picture of the selection for the
// clipboard.
class CPrintCommands
{
public:
    // The print dialog offers the sheet's pages; true when they were printed.
    static bool OnFilePrint(CVorlinApp &app, QWidget *parent);
    static void OnFilePrintPreview(CVorlinApp &app, QWidget *parent);
    // The paper, its orientation and margins; kept for the next print.
    static bool OnFilePrintSetup(CVorlinApp &app, QWidget *parent);

    // "Скопировать рисунок в буфер обмена" as a command of the view,
    // enabled while a box or a line is selected.
    static void RegisterCopyPicture(CVorlinView &view);
};
