#pragma once

class CVorlinView;

// "Отменить" and "Повторить": each takes the top step of its list back,
// a group of records at once for moves, colours and deletions, and hands
// the records that take it back again to the other list. A new edit
// empties the redo list (CVorlinDoc::PushUndo); a save or a reset both.
class CUndoCommands
{
public:
    explicit CUndoCommands(CVorlinView &view);

    // ID_EDIT_UNDO and ID_EDIT_REDO with their enable rules.
    static void Register(CVorlinView &view);

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();

    // The actions whose records one step takes back together, as many as
    // the top record's group_size.
    static bool IsGrouped(int action);

private:
    // Restores the top step of the undo list (or the redo list) and hands
    // the records that take it back again to the other list.
    void Step(bool undoing);

    CVorlinView &view;
};
