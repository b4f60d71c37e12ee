#pragma once

#include <QPushButton>

// A push button with an icon that may be drawn flat. Put it in a
// QDialogButtonBox with the accept or reject role (or connect it to the
// dialog's accept/reject) and it ends the dialog as OK or Cancel as any
// push button would; flatness changes only the look.
class CqelButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CqelButton(QWidget *parent = nullptr);
    explicit CqelButton(const QString &text, QWidget *parent = nullptr);

    // Shows the icon at 16 pixels beside the text.
    void SetIcon(const QIcon &icon);
    void SetFlat(bool flat);
};
