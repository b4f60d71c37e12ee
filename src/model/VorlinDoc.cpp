/*
 * Manages the lifetime of one diagram: its live and trashed boxes and lines, the store instances
 * behind them, the undo and redo records, the selection and the defaults. The document owns the
 * objects and the records, while the records, the selection and the navigation history only point
 * at objects, so whatever frees objects must also clear or repair those pointers. Opening and
 * saving go through CDocumentFile, and opening then recomputes the values derived from the loaded
 * objects. Exports run through Serialize, steered by output_mode. The profile flags are read in
 * the constructor and written back in the destructor.
 */
#include "model/VorlinDoc.h"

#include "export/DictWriter.h"
#include "export/ExportArchive.h"
#include "export/ExpressWriter.h"
#include "export/HtmlWriter.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "platform/Profile.h"
#include "store/DocumentFile.h"
#include "store/QelStepData.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr const char *settings_section = "Settings";

// Ties a profile key to the variable it sets. Because value is a reference, one table serves both
// reading and writing, and it must not outlive the document it was made from.
struct ProfileFlag
{
    const char *key;
    bool &value;
    bool default_value;
};

// In the order they are written back.
std::array<ProfileFlag, 11> ProfileFlags(CVorlinDoc &doc)
{
    // The array size in the return type has to match the number of entries; a missing entry would
    // leave a reference unbound and not compile.
    return {{
        {"ViewEntitys", doc.search_show_entities, true},
        {"ViewTypes", doc.search_show_types, false},
        {"ViewLinks", doc.search_show_links, false},
        {"ShowPageNum", show_page_num, false},
        {"ShowObjId", show_obj_id, false},
        {"NewSelectFrameStyle", doc.new_select_frame_style, true},
        {"NewSelectColor", new_select_color, true},
        {"HighlightItem", doc.highlight_item, true},
        {"DynamicSelection", doc.dynamic_selection, true},
        {"ShowObjectName", doc.show_object_name, true},
        {"ShowObjectDescr", doc.show_object_descr, false},
    }};
}

// A negative height asks for the character height rather than the cell height. The -35 that
// ResetDefaults passes for Arial matches letter_em in TextExtent.cpp, so the two must change
// together or imported layouts misjudge their text.
LOGFONT MakeFont(const char *face, int height, int weight)
{
    LOGFONT font;
    font.lfFaceName = face;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = RUSSIAN_CHARSET;
    return font;
}

// Rounds towards zero for either sign, so 7.9 becomes 7 and -7.9 becomes -7; negative font heights
// and label offsets therefore shrink in size rather than grow.
int Scaled(int value, double factor)
{
    return static_cast<int>(std::trunc(value * factor));
}

// Deletes the instance an attribute refers to, or every instance a list
// attribute holds; values of other kinds own no instance.
void DeleteReferenced(CqelStepData &store, CqelInstance *owner, const char *attribute)
{
    CqelValue value;
    if (!store.GetAttrBN(owner, attribute, value))
        return;
    if (CqelInstance *target = value.GetInstance()) {
        store.DeleteInstance(target);
        return;
    }
    const CqelAggr &list = value.GetList();
    for (int i = 0; i < list.GetSize(); ++i)
        if (CqelInstance *element = list[i].GetInstance())
            store.DeleteInstance(element);
}

bool IsLive(const CqelInstance *instance)
{
    return instance && !instance->IsDeleted();
}

// Takes ownership of the record only when it is added. A null or already listed record is refused
// and left alone, which keeps a record from being deleted twice later; one the list fails to add
// is deleted here. The caller sees false in all three cases.
bool AppendRecord(CqelTAggr<CObjectInfo> &list, CObjectInfo *record)
{
    if (!record || list.Contains(record))
        return false;
    if (list.Add(record) < 0) {
        delete record;
        return false;
    }
    return true;
}

void RemoveRecord(CqelTAggr<CObjectInfo> &list, int index)
{
    CObjectInfo *record = list.GetAt(index);
    if (!record)
        return;
    // Taken out before it is deleted, so the list never holds a dangling pointer.
    list.RemoveAt(index);
    delete record;
}

void ClearRecords(CqelTAggr<CObjectInfo> &list)
{
    for (CObjectInfo *record : list)
        delete record;
    list.RemoveAll();
}

} // namespace

CVorlinDoc::CVorlinDoc() : store(std::make_unique<CqelStepData>())
{
    ResetDefaults();
    Profile &profile = AppProfile();
    // The entry is const but the bool it refers to is not, so this writes straight into the
    // document's members and the global options. Any stored number other than 0 counts as true.
    for (const ProfileFlag &flag : ProfileFlags(*this))
        flag.value = profile.GetProfileInt(settings_section, flag.key, flag.default_value ? 1 : 0) != 0;
}

CVorlinDoc::~CVorlinDoc()
{
    Profile &profile = AppProfile();
    for (const ProfileFlag &flag : ProfileFlags(*this))
        profile.WriteProfileInt(settings_section, flag.key, flag.value ? 1 : 0);
    ClearUndo();
    DestroyLiveObjects();
    // The store goes with the document, so the trashed objects' instances
    // need no care.
    for (CBaseRect *box : trash_boxes)
        delete box;
    for (CConnector *line : trash_lines)
        delete line;
}

// Leaves the profile flags untouched, so the person's display options survive a new or emptied
// document.
void CVorlinDoc::ResetDefaults()
{
    max_eid = 20;
    name_counter = 0;
    complex_types.clear();
    shema_name.clear();
    shema_ver = 0;
    std::fill(std::begin(obj_color), std::end(obj_color), 0);
    std::fill(std::begin(txt_color), std::end(txt_color), 0);
    obj_width = {1, 1, 3, 1};
    std::fill(std::begin(font_size), std::end(font_size), 33);
    std::fill(std::begin(default_font), std::end(default_font), MakeFont("Arial", -35, FW_NORMAL));
    id_font = MakeFont("Tahoma", -30, 800);
    output_mode = OUTPUT_NONE;
}

void CVorlinDoc::DestroyLiveObjects()
{
    for (CBaseRect *box : boxes)
        delete box;
    for (CConnector *line : lines)
        delete line;
    boxes.RemoveAll();
    lines.RemoveAll();
}

// Frees the objects first and then drops everything that pointed at them: selection, undo records,
// current objects, history and page-reference targets. Nothing between these steps may follow
// those pointers. The path and the modified flag are left to the caller.
void CVorlinDoc::DeleteContents()
{
    DestroyLiveObjects();
    purge();

    groups.clear();
    used_names.clear();
    selected_boxes.clear();
    selected_lines.clear();
    ClearUndo();
    current_box = nullptr;
    current_line = nullptr;
    nav_history.clear();
    nav_pos = -1;
    ref_targets.RemoveAll();

    ResetDefaults();
}

bool CVorlinDoc::OnNewDocument()
{
    DeleteContents();
    path_name.clear();
    disk_stamp.reset();
    SetModifiedFlag(false);
    return true;
}

bool CVorlinDoc::OnOpenDocument(const std::string &path, const StoreProgress &progress,
                                std::vector<std::string> *left_out)
{
    // On failure the path and the modified flag are not touched here, and the derived values are
    // not recomputed.
    if (!CDocumentFile::Open(*this, path, progress, left_out))
        return false;
    UpdatePageRefTargets();
    // Replaces the starting value from ResetDefaults with one above the ids just loaded, so that
    // new objects do not repeat them.
    UpdateMaxEid();
    path_name = path;
    SetModifiedFlag(false);
    if (view)
        view->Redraw();
    return true;
}

// Does not set path_name itself, and a failed save leaves the modified flag as it was.
bool CVorlinDoc::OnSaveDocument(const std::string &path, const StoreProgress &progress)
{
    if (!CDocumentFile::Save(*this, path, progress))
        return false;
    SetModifiedFlag(false);
    if (view)
        view->Redraw();
    return true;
}

void CVorlinDoc::SetModifiedFlag(bool value)
{
    if (modified == value)
        return;
    // Stored before the callback runs, so a listener that reads the flag sees the new value.
    // Setting the same value again calls nobody.
    modified = value;
    if (on_modified_changed)
        on_modified_changed();
}

// output_mode must be set before each call, since it is reset at the end; a second call without
// setting it writes nothing. The HTML mode writes only the frameset here.
void CVorlinDoc::Serialize(ExportArchive &archive)
{
    switch (output_mode) {
    case OUTPUT_DICT:
        archive.WriteString(DictWriter::Write(*this));
        break;
    case OUTPUT_HTML:
        archive.WriteString(HtmlWriter::Frameset(HtmlWriter::PageBase(archive.file_name)));
        break;
    case OUTPUT_EXPRESS:
        archive.WriteString(ExpressWriter::Write(*this));
        break;
    default:
        break;
    }
    // An export of any mode leaves the document out of export mode.
    output_mode = OUTPUT_NONE;
}

// The instances an object refers to go first, because they are found through the attributes of its
// own instance, which is deleted last. An object without a live instance is skipped, so a store
// deletion is not repeated.
void CVorlinDoc::DeleteBoxInstances(CBaseRect *box)
{
    if (!IsLive(box->instance))
        return;
    if (box->kind == 'c')
        DeleteReferenced(*store, box->instance, "enum_list");
    if (box->kind == 'n')
        DeleteReferenced(*store, box->instance, "note_font");
    DeleteReferenced(*store, box->instance, "point");
    DeleteReferenced(*store, box->instance, "color");
    DeleteReferenced(*store, box->instance, "size");
    store->DeleteInstance(box->instance);
    box->instance = nullptr;
}

void CVorlinDoc::DeleteLineInstances(CConnector *line)
{
    if (!IsLive(line->instance))
        return;
    DeleteReferenced(*store, line->instance, "points");
    DeleteReferenced(*store, line->instance, "color");
    DeleteReferenced(*store, line->instance, "label_offset");
    store->DeleteInstance(line->instance);
    line->instance = nullptr;
}

void CVorlinDoc::purge()
{
    // The history may hold deleted references until they are destroyed.
    for (CBaseRect *box : trash_boxes) {
        const auto entry = std::ranges::find(nav_history, box);
        if (entry == nav_history.end())
            continue;
        // Keeps nav_pos on the same entry when an earlier one goes: with A, B, C at position 2,
        // removing B leaves A, C at position 1, still C. If the current entry itself goes, the
        // position steps back to the one before it. The comparison must precede the erase, which
        // invalidates the iterator.
        if (entry - nav_history.begin() <= nav_pos)
            --nav_pos;
        nav_history.erase(entry);
    }
    // Reached when the first entry was current and has gone, for instance; the position then jumps
    // to the newest entry, and stays -1 only for an empty history.
    if (nav_pos < 0 && !nav_history.empty())
        nav_pos = static_cast<int>(nav_history.size()) - 1;
    for (CBaseRect *box : trash_boxes) {
        DeleteBoxInstances(box);
        delete box;
    }
    trash_boxes.clear();
    for (CConnector *line : trash_lines) {
        DeleteLineInstances(line);
        delete line;
    }
    trash_lines.clear();
}

// For a new step by the person: what was undone before can no longer be redone. The redo list is
// cleared only once the record is in, so a refused record costs no redo steps.
bool CVorlinDoc::PushUndo(CObjectInfo *record)
{
    if (!AppendUndo(record))
        return false;
    ClearRedo();
    return true;
}

// Leaves the redo list alone, unlike PushUndo, so records can be added without losing the steps
// still to be redone.
bool CVorlinDoc::AppendUndo(CObjectInfo *record)
{
    if (!AppendRecord(undo_list, record))
        return false;
    ++undo_pos;
    return true;
}

void CVorlinDoc::RemoveUndo(int index)
{
    RemoveRecord(undo_list, index);
    // Set to the last remaining record whichever index was removed: 2 when three records remain,
    // -1 when none do.
    undo_pos = undo_list.GetSize() - 1;
}

bool CVorlinDoc::PushRedo(CObjectInfo *record)
{
    return AppendRecord(redo_list, record);
}

void CVorlinDoc::RemoveRedo(int index)
{
    RemoveRecord(redo_list, index);
}

void CVorlinDoc::ClearRedo()
{
    ClearRecords(redo_list);
}

// The old flags are cleared before the box's own is set, so a box that was already selected ends
// up selected.
void CVorlinDoc::SelectOnly(CBaseRect &box)
{
    for (CBaseRect *other : selected_boxes)
        other->selected = false;
    for (CConnector *line : selected_lines)
        line->selected = false;
    selected_lines.clear();
    selected_boxes.assign(1, &box);
    box.selected = true;
    current_box = &box;
    current_line = nullptr;
}

// Does not check whether the box is already listed; Deselect removes every occurrence.
void CVorlinDoc::Select(CBaseRect &box)
{
    box.selected = true;
    selected_boxes.push_back(&box);
    current_box = &box;
}

void CVorlinDoc::Deselect(CBaseRect &box)
{
    box.selected = false;
    std::erase(selected_boxes, &box);
    // The most recently selected box that remains becomes current: after selecting A, B, C,
    // deselecting C makes B current.
    current_box = selected_boxes.empty() ? nullptr : selected_boxes.back();
}

void CVorlinDoc::Select(CConnector &line)
{
    line.selected = true;
    selected_lines.push_back(&line);
}

void CVorlinDoc::Deselect(CConnector &line)
{
    line.selected = false;
    std::erase(selected_lines, &line);
}

void CVorlinDoc::ClearUndo()
{
    ClearRecords(undo_list);
    undo_pos = -1;
    ClearRedo();
}

// Scales positions and sizes by the view's page size; a page_width of 1285 gives fx = 10, so x =
// 80 becomes 800. Each call scales again, so it must run once per set of old coordinates. Without
// a view nothing changes.
bool CVorlinDoc::ConvertCoordinates()
{
    if (!view)
        return false;
    const double fx = view->page_width / 1285.0 * 10;
    const double fy = view->page_high / 849.0 * 10;
    for (CBaseRect *box : boxes) {
        box->point.x = Scaled(box->point.x, fx);
        box->size.cx = Scaled(box->size.cx, fx);
        box->point.y = Scaled(box->point.y, fy);
        box->size.cy = Scaled(box->size.cy, fy);
    }
    for (CConnector *line : lines) {
        for (CPoint &point : line->points)
            point = {Scaled(point.x, fx), Scaled(point.y, fy)};
        line->label_offset = {Scaled(line->label_offset.x, fx), Scaled(line->label_offset.y, fy)};
    }
    for (LOGFONT &font : default_font)
        font.lfHeight = Scaled(font.lfHeight, 2.2);
    view->Redraw();
    return true;
}

// A page reference counts as a target only when exactly one line is attached and that line does
// not end at it. With no line, or with two or more, it is not a target.
void CVorlinDoc::UpdatePageRefTargets()
{
    for (CBaseRect *box : boxes) {
        if (box->kind != 'm')
            continue;
        const CConnector *only = box->attached_lines.GetSize() == 1 ? box->attached_lines[0] : nullptr;
        box->is_target = only && only->end_rect != box ? 1 : 0;
    }
}

// Looks at the ids of 'a' boxes and 'N' lines together, as they share one number range: ids 7 and
// 12 give 13. With none of either, the result is 2.
void CVorlinDoc::UpdateMaxEid()
{
    int largest = 1;
    for (const CBaseRect *box : boxes)
        if (box->kind == 'a')
            largest = std::max(largest, static_cast<const CEntity *>(box)->id);
    for (const CConnector *line : lines)
        if (line->kind == 'N')
            largest = std::max(largest, line->id);
    max_eid = largest + 1;
}

// Only drops the pointers and deletes nothing in the store. Afterwards DeleteBoxInstances and
// DeleteLineInstances pass over these objects until they are given new instances.
void CVorlinDoc::ForgetInstances()
{
    for (CBaseRect *box : boxes)
        box->instance = nullptr;
    for (CConnector *line : lines)
        line->instance = nullptr;
    for (CComplexType &complex : complex_types)
        complex.instance = nullptr;
}

// Appends to the lists and raises the counters without clearing them, so a second call on the same
// objects would enter each name twice.
void CVorlinDoc::BuildNameLists()
{
    // Counted first: a list grown by doubling holds twice the names for a
    // moment, and up to twice the room afterwards.
    const auto named =
        static_cast<std::size_t>(std::count_if(boxes.begin(), boxes.end(), [](const CBaseRect *box) {
            return box->kind == 'a' || box->kind == 'd' || box->kind == 'c';
        }));
    used_names.reserve(used_names.size() + named);
    for (CBaseRect *box : boxes) {
        if (box->kind != 'a' && box->kind != 'd' && box->kind != 'c')
            continue;
        used_names.push_back(box->name);
        ++name_counter;
        if (box->kind == 'c')
            continue;
        auto *entity = static_cast<CEntity *>(box);
        for (const CConnector *line : box->attached_lines) {
            // A line is listed with both boxes it joins, so the start test enters its name only at
            // the box it leaves.
            if (line->kind != 'N' || line->start_rect != box)
                continue;
            entity->attr_names.push_back(line->name);
            ++entity->attr_counter;
        }
    }
}
