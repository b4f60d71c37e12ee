#pragma once

#include <memory>
#include <string>
#include <vector>

class CBaseRect;
class CConPoints;
class CConnector;
class CObjectInfo;
class CVorlinDoc;

// The one place that reads undo records back: it puts the document back
// as a record saved it. Every restore also yields the records that take it
// back again, so that undo and redo are the same walk over two lists and
// redo needs no rules of its own:
//
//   moved, colours, identifier, properties   ->  the same kind, with the values replaced
//   node added                     <->  node deleted
//   created   (the object leaves)  <->  uncreated (it comes back where it was)
//   deleted   (it comes back)      <->  undeleted (DeleteBox or DeleteLine again)
class CUndoRestore
{
public:
    using Records = std::vector<std::unique_ptr<CObjectInfo>>;

    explicit CUndoRestore(CVorlinDoc &doc);

    // Empty when the record finds nothing to put back (its object is not
    // where the step left it).
    Records Restore(const CObjectInfo &record);

private:
    Records RestoreMoved(const CObjectInfo &record);
    Records RestoreColors(const CObjectInfo &record);
    Records RestoreIdentifier(const CObjectInfo &record);
    Records RestoreNode(const CObjectInfo &record);
    Records RestoreProperties(const CObjectInfo &record);
    Records RestoreBoxProperties(const CObjectInfo &record, CBaseRect &box);
    Records RestoreLineProperties(const CObjectInfo &record, CConnector &line);
    Records RestoreCreated(const CObjectInfo &record);
    Records RemoveCreatedBox(const CObjectInfo &record, CBaseRect &box);
    Records RemoveCreatedLine(const CObjectInfo &record, CConnector &line);
    Records RestoreUncreated(const CObjectInfo &record);
    Records RestoreDeleted(const CObjectInfo &record);
    void RestoreDeletedLine(const CConPoints &c);
    void RelinkPageReference(const CObjectInfo &record, CBaseRect &box);
    Records RestoreUndeleted(const CObjectInfo &record);
    // Deletes as the Delete key does, collecting the records.
    Records Delete(CBaseRect *box, CConnector *line, int group_size);

    // Swaps the name of an entity, defined type or constructed type, and
    // its entry in used_names with it.
    void ExchangeUsedName(CBaseRect &box, const std::string &name);
    // Page references the join tool took away without a record are not
    // linked again.
    bool InDiagram(const CBaseRect *box) const;
    // A line comes back only between boxes in the diagram or coming back
    // with it.
    bool Joins(const CBaseRect *start, const CBaseRect *end, const CBaseRect *coming_back) const;
    bool TakeFromTrash(CBaseRect *box);
    bool TakeFromTrash(CConnector *line);

    CVorlinDoc &doc;
};
