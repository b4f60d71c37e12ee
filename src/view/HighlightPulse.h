#pragma once

class CBaseRect;
class CVorlinView;

// The highlight that marks a found box: while it is the only selected box
// its green overlay brightens and fades every 10 ms, for 2.5 seconds or
// until the next press of the left button.
class CHighlightPulse
{
public:
    static constexpr int pulse_timer_id = 1;
    static constexpr int end_timer_id = 2;
    static constexpr int tick_ms = 10;
    static constexpr int duration_ms = 2500;
    static constexpr int step = 20;

    explicit CHighlightPulse(CVorlinView &view);

    // Flashes the box, which the caller has selected, for a moment.
    void Start(CBaseRect &box);
    // Stops the timers and takes the overlay off every box.
    void Stop();
    bool Running() const;

    int pulse_step = step;

private:
    void Tick();
    void ClearPulses();

    CVorlinView &view;
};
