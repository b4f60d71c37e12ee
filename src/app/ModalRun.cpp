#include "app/ModalRun.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int ModalRun::Exec(QDialog &dialog)
{
    // A box at start (the recovery question) opens before the main window
    // is active: its parent's window gets the keyboard then.
    QWidget *active = QApplication::activeWindow();
    if (!active && dialog.parentWidget())
        active = dialog.parentWidget()->window();
    const QPointer<QWidget> window = active;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const int result = dialog.exec();
    if (window && window->isVisible() && QApplication::activeWindow() != window) {
        window->activateWindow();
        if (focus && focus->window() == window)
            focus->setFocus(Qt::ActiveWindowFocusReason);
        else if (QWidget *kept = window->focusWidget())
            kept->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}
