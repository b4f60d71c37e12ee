#pragma once

#include "platform/Types.h"

class CVorlinView;

// "Восстановить связь" and "Разорвать связь": an attribute line cut into a
// pair of page references where it was clicked, and such a pair joined
// back into one line. Neither is recorded for undo.
class CLinkTools
{
public:
    explicit CLinkTools(CVorlinView &view);

    // False when no attribute line between two other boxes lies under point.
    bool Split(CPoint point);
    // False when no arriving page reference with a line and a partner that
    // has one lies under point.
    bool Join(CPoint point);

private:
    CVorlinView &view;
};
