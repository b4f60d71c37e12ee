#pragma once

class QDialog;

// Runs a modal box or dialog and then hands the keyboard back to the window
// and widget that had it. Without a window manager to reactivate it, the
// main window stays inactive once the modal closes, so its shortcuts (Ctrl+Z
// right after the Delete question) would do nothing until the next click.
class ModalRun
{
public:
    static int Exec(QDialog &dialog);
};
