/*
 * Two view timers drive the fade: one calls Tick, which changes the pulse of the sole selected box
 * and redraws, the other calls Stop. No pointer to the box is kept, as Tick looks it up in the
 * selection each time.
 */
#include "view/HighlightPulse.h"

#include "model/BaseRect.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

CHighlightPulse::CHighlightPulse(CVorlinView &owner) : view(owner) {}

void CHighlightPulse::Start(CBaseRect &box)
{
    box.pulse = 0;
    view.SetTimer(pulse_timer_id, tick_ms, [this] { Tick(); });
    view.SetTimer(end_timer_id, duration_ms, [this] { Stop(); });
}

bool CHighlightPulse::Running() const
{
    return view.HasTimer(pulse_timer_id);
}

void CHighlightPulse::Stop()
{
    if (!Running() && !view.HasTimer(end_timer_id))
        return;
    view.KillTimer(pulse_timer_id);
    view.KillTimer(end_timer_id);
    ClearPulses();
    view.Invalidate();
}

void CHighlightPulse::Tick()
{
    if (!view.doc)
        return;
    if (view.doc->selected_boxes.size() != 1) {
        ClearPulses();
        return;
    }
    CBaseRect &box = *view.doc->selected_boxes.front();
    // The overlay's opacity rises to its highest step and falls back.
    if (box.pulse <= 0)
        pulse_step = step;
    else if (box.pulse + pulse_step > 255)
        pulse_step = -step;
    // With a step of 20 the values run 0, 20, up to 240; 260 would pass 255, so the next is 220,
    // and at 0 the rise starts again.
    box.pulse += pulse_step;
    view.Redraw();
}

void CHighlightPulse::ClearPulses()
{
    if (!view.doc)
        return;
    for (CBaseRect *box : view.doc->boxes)
        box->pulse = 0;
}
