#pragma once

#include <QDialog>

// The base of dialogs the person may resize. Placement while resizing is
// the job of the dialog's layout (give the growing widgets a stretch);
// the layout also keeps the dialog from shrinking below what its contents
// need. This base adds the size grip and the maximise button.
class CqelResizableDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CqelResizableDialog(QWidget *parent = nullptr);
};
