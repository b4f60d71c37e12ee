/*
 * Asks the X server for the named keyboard indicators, and returns no value when built without X11
 * or run on another platform.
 */
#include "app/KeyboardLocks.h"

#include <QGuiApplication>

#ifdef VORLIN_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
// Xlib's macros (KeyPress, None, Bool ...) clash with Qt's names: nothing of
// Qt is used below these headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace {

#ifdef VORLIN_HAVE_X11
bool IndicatorOn(Display *display, const char *name)
{
    // True asks only for an existing atom, so a name the server doesn't know gives 0 and counts as
    // off.
    const Atom atom = XInternAtom(display, name, True);
    int on = 0;
    return atom != 0 && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on != 0;
}
#endif

} // namespace

std::optional<KeyboardLocks> KeyboardLocks::Read()
{
#ifdef VORLIN_HAVE_X11
    // The interface is null when Qt runs on a platform other than X11.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return KeyboardLocks{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                         IndicatorOn(display, "Scroll Lock")};
#else
    return std::nullopt;
#endif
}
