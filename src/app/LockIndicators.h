#pragma once

#include "app/KeyboardLocks.h"

#include <QObject>

class QLabel;
class QStatusBar;

// The status bar's indicators of Caps Lock, Num Lock and Scroll Lock, to
// the right of the message pane: each shows its name while its lock is on.
// They follow the keyboard at every key the application sees and when the
// application becomes active.
class CLockIndicators : public QObject
{
    Q_OBJECT
public:
    explicit CLockIndicators(QStatusBar *bar);

    void Show(const KeyboardLocks &locks);
    // Reads the keyboard and shows what it says; keeps the last state where
    // the platform does not tell.
    void Refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *caps;
    QLabel *num;
    QLabel *scroll;
};
