#pragma once

class CBaseRect;
class CConnector;
class CVorlinView;

// "Выделить все элементы" and "Показать свойства элемента", and the
// opening of an object's property dialog that the double click shares.
class CSelectionCommands
{
public:
    explicit CSelectionCommands(CVorlinView &view);

    // ID_SELECT_ALL and ID_PROPERTIES with their enable rules.
    static void Register(CVorlinView &view);

    // Every box, then every line, in list order; the last box is the
    // current one.
    void SelectAll();
    bool CanSelectAll() const;
    // The dialog of the one selected box (not a page reference that is a
    // target), or else of the one selected line (not an inheritance line).
    void ShowProperties();
    bool CanShowProperties() const;

    // The object's dialog; a confirmed dialog leaves its undo record and
    // marks the document modified.
    static void OpenProperties(CVorlinView &view, CBaseRect &box);
    static void OpenProperties(CVorlinView &view, CConnector &line);

private:
    CVorlinView &view;
};
