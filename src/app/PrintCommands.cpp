/*
 * Runs Qt's print, preview and page setup dialogs on the QPrinter that CVorlinApp::Printer hands
 * out. Printing and preview both set the orientation from the view first and end in
 * PrintOrComplain, which reports a failed job in a message box. The copy-picture command is added
 * to the view's own command table.
 */
#include "app/PrintCommands.h"

#include "app/ModalRun.h"
#include "app/VorlinApp.h"
#include "platform/UserInterface.h"
#include "qt/DiagramPrinter.h"
#include "qt/PictureWriter.h"
#include "view/CommandIds.h"
#include "view/DiagramPicture.h"
#include "view/PagePrinter.h"
#include "view/VorlinView.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>

namespace {

bool PrintOrComplain(QPrinter &printer, const CVorlinView &view)
{
    if (CDiagramPrinter::Print(printer, view))
        return true;
    AppUserInterface().MessageBox("Не удалось напечатать схему: принтер не принимает задание.",
                                  MB_OK | MB_ICONSTOP);
    return false;
}

} // namespace

bool CPrintCommands::OnFilePrint(CVorlinApp &app, QWidget *parent)
{
    QPrinter &printer = app.Printer();
    CDiagramPrinter::SetOrientation(printer, app.View());
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, CPagePrinter(app.View()).PageCount());
    if (ModalRun::Exec(dialog) != QDialog::Accepted)
        return false;
    return PrintOrComplain(printer, app.View());
}

void CPrintCommands::OnFilePrintPreview(CVorlinApp &app, QWidget *parent)
{
    QPrinter &printer = app.Printer();
    CDiagramPrinter::SetOrientation(printer, app.View());
    QPrintPreviewDialog preview(&printer, parent);
    // The preview emits this whenever it has to lay out its pages again, so a failing printer can
    // bring up the box more than once.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&app](QPrinter *target) { PrintOrComplain(*target, app.View()); });
    ModalRun::Exec(preview);
}

bool CPrintCommands::OnFilePrintSetup(CVorlinApp &app, QWidget *parent)
{
    QPrinter &printer = app.Printer();
    QPageSetupDialog dialog(&printer, parent);
    if (ModalRun::Exec(dialog) != QDialog::Accepted)
        return false;
    // The dialog changed the printer; copying its layout back keeps the application's own record
    // in step. Cancel skips this.
    app.PageLayout() = printer.pageLayout();
    return true;
}

void CPrintCommands::RegisterCopyPicture(CVorlinView &view)
{
    // Both functions hold the view by reference, which works because the view itself stores them.
    view.commands.Add(
        ID_COPY_PICTURE, [&view] { CPictureWriter::CopySelection(*view.GetDocument()); },
        [&view] {
            const CVorlinDoc *doc = view.GetDocument();
            return CommandState{doc && !CDiagramPicture::Selection(*doc).Empty(), false};
        });
}
