#pragma once

class QDialog;
class QDialogButtonBox;

// The OK/Cancel row every modal dialog of the program shows.
//
// SetupOkCancel gives an existing box's OK and Cancel buttons their texts
// ("OK", "Отмена"), the standard icons 0 and 1 and the flat look; the box
// keeps its roles, so the buttons still end the dialog as accepted/rejected.
//
// AddOkCancel makes such a box for dialog, connects it to the dialog's
// accept() and reject() and returns it for the caller's layout:
//
//     auto *buttons = AddOkCancel(this);
//     layout->addWidget(buttons);
//
// Override accept() to check the fields before closing (stay open by not
// calling QDialog::accept()).
void SetupOkCancel(QDialogButtonBox *box);
QDialogButtonBox *AddOkCancel(QDialog *dialog);
