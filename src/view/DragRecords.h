#pragma once

class CConnector;
class CVorlinView;

// The undo records of a drag: made at the press with the values from
// before, as one group on top of the undo list. They become an edit only
// when the drag changes something; a click that moves nothing takes them
// off again at the release and leaves what was left to redo.
class CDragRecords
{
public:
    explicit CDragRecords(CVorlinView &view);

    // One move record per selected box, with the points of their lines.
    void PushBoxMoves();
    // The points of the line before a node drag.
    void PushNodeMove(CConnector &line);
    // The drag moved something: the steps left to redo no longer follow.
    void Changed();
    // At the release: the records of a drag that left its box (or line)
    // where it was are removed. The gesture's records are then settled.
    void Finish();

private:
    void Pushed(int first_index);

    CVorlinView &view;
    // The gesture's records: undo_list[first .. first + count).
    int first = 0;
    int count = 0;
};
