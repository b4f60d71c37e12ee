/*
 * Holds the process-wide user interface as a pointer it never deletes, with a console fallback.
 */
#include "platform/UserInterface.h"

#include "platform/ConsoleUserInterface.h"

namespace {
UserInterface *installed = nullptr;
}

UserInterface &AppUserInterface()
{
    static ConsoleUserInterface console;
    return installed ? *installed : console;
}

void SetAppUserInterface(UserInterface *ui)
{
    installed = ui;
}

bool UserInterface::Confirm(const std::string &question)
{
    // Any answer other than IDYES, IDCANCEL included, counts as no.
    return MessageBox(question, MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) == IDYES;
}
