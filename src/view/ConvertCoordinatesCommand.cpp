/*
 * Registers one command that asks for confirmation, converts the document's coordinates and marks
 * it modified only when ConvertCoordinates returns true.
 */
#include "view/ConvertCoordinatesCommand.h"

#include "model/VorlinDoc.h"
#include "platform/UserInterface.h"
#include "view/CommandIds.h"
#include "view/VorlinView.h"

void CConvertCoordinatesCommand::Register(CVorlinView &view)
{
    view.commands.Add(
        ID_CONVERT_COORDS,
        [&view] {
            if (!AppUserInterface().Confirm(question))
                return;
            if (view.doc->ConvertCoordinates())
                view.doc->SetModifiedFlag();
        },
        [&view] {
            // Disabled without a document, since the handler uses view.doc unchecked.
            return CommandState{view.doc != nullptr, false};
        });
}
