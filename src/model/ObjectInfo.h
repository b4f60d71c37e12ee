#pragma once

#include "model/ConPoints.h"
#include "platform/Types.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

class CBaseRect;
class CComposit;
class CConnector;

// Record kinds (obj_kind).
constexpr int UNDO_NOTE = 0;
constexpr int UNDO_ENTITY = 1;
constexpr int UNDO_DEFINED_TYPE = 2;
constexpr int UNDO_SIMPLE = 3;
constexpr int UNDO_CONSTRUCT = 4;
constexpr int UNDO_COMPOSIT = 5;
constexpr int UNDO_BOX = 6;
constexpr int UNDO_NORMAL = 7;
constexpr int UNDO_INHERIT = 8;
constexpr int UNDO_LINE = 9;
constexpr int UNDO_NODE_ADDED = 10;
constexpr int UNDO_NODE_DELETED = 11;

// What a record undoes (action).
constexpr int ACTION_PROPERTIES = 0;
constexpr int ACTION_MOVED = 1;
constexpr int ACTION_CREATED = 2;
constexpr int ACTION_COLORS = 3;
constexpr int ACTION_NODE = 4;
constexpr int ACTION_IDENTIFIER = 5;
constexpr int ACTION_DELETED = 6;
// The two that undoing leaves for redo: an undone creation, which puts the
// object back where it was, and an undone deletion, which deletes it again.
constexpr int ACTION_UNCREATED = 7;
constexpr int ACTION_UNDELETED = 8;

// The box or the line a record is about; not owned.
using UndoObject = std::variant<std::monostate, CBaseRect *, CConnector *>;

// One undo record: the object it is about, what was done, and the values
// from before. It owns its line records, never the objects it points to.
class CObjectInfo
{
public:
    // The line records copy deeply, so that the whole record copies member
    // by member.
    class LineRecords : public std::vector<std::unique_ptr<CConPoints>>
    {
    public:
        LineRecords() = default;
        LineRecords(const LineRecords &other);
        LineRecords &operator=(const LineRecords &other);
        LineRecords(LineRecords &&) noexcept = default;
        LineRecords &operator=(LineRecords &&) noexcept = default;
        ~LineRecords() = default;
    };

    CObjectInfo() = default;
    CObjectInfo(const CObjectInfo &) = default;
    CObjectInfo &operator=(const CObjectInfo &) = default;
    CObjectInfo(CObjectInfo &&) noexcept = default;
    CObjectInfo &operator=(CObjectInfo &&) noexcept = default;
    virtual ~CObjectInfo();

    // Appends an empty record for line and returns it; the record owns it.
    CConPoints &AddLineRecord(CConnector *line);

    // The object as a box or a line; null when it is the other kind or unset.
    CBaseRect *Box() const;
    CConnector *Line() const;

    int obj_kind = UNDO_ENTITY;
    int action = ACTION_MOVED;
    CRect old_rect{-1, 1, 0, 0}; // x, y, cx, cy of the box before a move
    std::string old_name;
    LineRecords line_records;
    int group_size = 1;
    bool old_abstract = false;
    std::string old_description;
    std::string old_api_var;
    std::string old_prefix;
    std::string old_group;
    int old_type = 0;
    std::vector<std::string> old_items;
    bool old_select = false;
    CBaseRect *old_ref_to = nullptr;
    int old_aggr_type = 0;
    int old_bound_low = 0;
    int old_bound_hi = 0;
    bool old_optional_rel = false;
    bool old_aggr_opt = false;
    bool old_unique = false;
    bool old_is_bound_on = false;
    bool old_is_aggr = false;
    bool old_is_name_on = false;
    bool old_is_der_on = false;
    std::string old_der_string;
    int node_x = 0;
    int node_y = 0;
    int node_index = -1;
    std::vector<CPoint> old_points;
    UndoObject object;
    COLORREF old_obj_color = 0;
    COLORREF old_txt_color = 0;
    int old_id = 0;
    // Where the step took the object out: its index in boxes or lines, and
    // a page reference's index in ref_targets; -1 where it was in none.
    int list_index = -1;
    int ref_index = -1;
    // A deleted page reference's arriving partners (its refs_from); its
    // own partner is kept in old_ref_to.
    std::vector<CComposit *> old_referrers;
    // A redone deletion's page references that were targets without the
    // lines it takes again (their later line undone): they stay targets.
    std::vector<CBaseRect *> kept_targets;
};
