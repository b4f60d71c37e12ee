#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBaseRect;
class CConnector;
class CEntity;
class CObjectInfo;
class CVorlinDoc;

// The editing steps that selection, the Delete key, the context menus and
// undo share: deselecting, deleting boxes and lines with their undo
// records, and the records of a box drag. Every list the document keeps in
// step with an object (attached lines, branches, refs_from, ref_targets,
// the name lists, the selection) is updated here with it.
class CDiagramEdit
{
public:
    using RecordSink = std::function<void(std::unique_ptr<CObjectInfo>)>;

    // The records go onto the document's undo list as a new edit.
    explicit CDiagramEdit(CVorlinDoc &doc);
    // The records go to sink instead: redoing a deletion collects them there.
    CDiagramEdit(CVorlinDoc &doc, RecordSink sink);

    // Empties both selection arrays, clearing the objects' flags, and the
    // current box and line.
    void DeselectAll();
    // Takes an object that leaves the diagram out of the selection. A page
    // reference stays in the navigation history while it is in the trash,
    // so that "Вернуться по ссылке" can say it was deleted.
    void Forget(CBaseRect &box);
    void Forget(CConnector &line);
    // Ends the current line; a line that was only clicked, not selected,
    // keeps no selection flag either.
    void ClearCurrentLine();

    // Moves the box with its lines to the trash, recording one deletion
    // record; group_size is the number of boxes one undo brings back with it.
    void DeleteBox(CBaseRect *box, int group_size);
    // Deletes every selected box as one group that one undo brings back.
    void DeleteSelectedBoxes();
    // Moves the line to the trash; a trunk takes its branches with it, each
    // with a record of its own in the trunk's group.
    void DeleteLine(CConnector *line);
    // At a press on the selection: one move record per selected box, with
    // the points of every line attached to it.
    void PushMoveRecords();

    // The record kind of a box's kind code (UNDO_NOTE .. UNDO_COMPOSIT).
    static int RecordKind(const CBaseRect &box);
    // Entities, defined types and constructed types: the boxes whose names
    // the document lists in used_names.
    static bool HasUsedName(const CBaseRect &box);
    // The entity or defined type whose attr_names hold an attribute line's
    // name; null for other lines.
    static CEntity *NameOwner(const CConnector &line);
    // Removes the first entry equal to name.
    static void RemoveFirst(std::vector<std::string> &names, const std::string &name);

private:
    void DeleteLine(CConnector *line, int branch_group_size);
    // A deletion's line record: the line, its boxes and the page-reference
    // links that its removal cuts.
    void AddDeletionRecord(CObjectInfo &record, CConnector *line) const;
    void DetachStart(CConnector &line, int branch_group_size);
    void DetachEnd(CConnector &line);
    void UnlinkPageReference(CBaseRect &box);
    void Record(std::unique_ptr<CObjectInfo> record);

    CVorlinDoc &doc;
    RecordSink sink;
};
