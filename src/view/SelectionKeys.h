#pragma once

struct KeyInput;
class CVorlinView;

// The keys that act on the selection: Delete, with a question before
// anything goes, and the arrow keys, which move the selected boxes by
// half a millimetre without an undo record.
class CSelectionKeys
{
public:
    static constexpr int nudge_step = 5; // document units

    explicit CSelectionKeys(CVorlinView &view);

    // True when the key was one of these.
    bool OnKeyDown(const KeyInput &input);

    void Delete();
    void Nudge(int dx, int dy);

private:
    CVorlinView &view;
};
