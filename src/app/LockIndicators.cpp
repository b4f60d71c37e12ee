/*
 * Adds three fixed-width labels to the status bar and lights them by setting or clearing their
 * text. An event filter on the application triggers each new reading of the keyboard.
 */
#include "app/LockIndicators.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

namespace {

QLabel *AddIndicator(QStatusBar *bar, const QString &name, const QString &text)
{
    auto *label = new QLabel(bar);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // As wide as its text, lit or not, so the panes never move.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
    // Stored on the label because its visible text is empty while the lock is off; Light()
    // restores it from here.
    label->setProperty("indicator_text", text);
    bar->addPermanentWidget(label);
    return label;
}

void Light(QLabel *label, bool on)
{
    label->setText(on ? label->property("indicator_text").toString() : QString());
}

} // namespace

CLockIndicators::CLockIndicators(QStatusBar *bar)
    : QObject(bar), caps(AddIndicator(bar, QStringLiteral("indicator_caps"), QStringLiteral("CAP"))),
      num(AddIndicator(bar, QStringLiteral("indicator_num"), QStringLiteral("NUM"))),
      scroll(AddIndicator(bar, QStringLiteral("indicator_scroll"), QStringLiteral("SCRL")))
{
    // Installed on the application, the filter sees keys whichever widget has the focus.
    qApp->installEventFilter(this);
    Refresh();
}

void CLockIndicators::Show(const KeyboardLocks &locks)
{
    Light(caps, locks.caps);
    Light(num, locks.num);
    Light(scroll, locks.scroll);
}

void CLockIndicators::Refresh()
{
    if (const std::optional<KeyboardLocks> locks = KeyboardLocks::Read())
        Show(*locks);
}

bool CLockIndicators::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        Refresh();
        break;
    default:
        break;
    }
    // The event is passed on, so watching the keys doesn't take them from their receiver.
    return QObject::eventFilter(watched, event);
}
