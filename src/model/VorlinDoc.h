#pragma once

#include "model/ComplexType.h"
#include "platform/FileStamp.h"
#include "platform/QelTAggr.h"
#include "platform/Types.h"
#include "store/StoreProgress.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBaseRect;
class CComposit;
class CConnector;
class CObjectInfo;
class CVorlinView;
class CqelStepData;
class ExportArchive;

// Class indexes of the per-class defaults.
constexpr int CLASS_ENTITY = 0;  // entity, defined type, note
constexpr int CLASS_SIMPLE = 1;  // simple type, constructed type, page reference
constexpr int CLASS_INHERIT = 2; // inheritance line
constexpr int CLASS_NORMAL = 3;  // attribute line

// Export selected by Serialize.
constexpr int OUTPUT_NONE = 0;
constexpr int OUTPUT_DICT = 1;
constexpr int OUTPUT_HTML = 2;
constexpr int OUTPUT_EXPRESS = 3;

// The single document: it owns every box and line, the per-class defaults,
// the schema name and version, the identifier counter, groups, complex types
// and the data store through which its file is read and written.
class CVorlinDoc
{
public:
    CVorlinDoc();
    ~CVorlinDoc();

    CVorlinDoc(const CVorlinDoc &) = delete;
    CVorlinDoc &operator=(const CVorlinDoc &) = delete;

    // The reset before a new or opened document: destroys every object,
    // empties the lists and the undo history, restores the defaults.
    void DeleteContents();
    // Reset, no path, not modified.
    bool OnNewDocument();
    // progress hears how far a long open or save has come and may stop an
    // open while it reads the file (the document stays as it was). What the
    // file lost on reading is shown to the person, or with left_out given,
    // put there, one line each (CDocumentFile::Open).
    bool OnOpenDocument(const std::string &path, const StoreProgress &progress = {},
                        std::vector<std::string> *left_out = nullptr);
    bool OnSaveDocument(const std::string &path, const StoreProgress &progress = {});
    // Writes the export chosen by output_mode; output_mode is 0 afterwards.
    void Serialize(ExportArchive &archive);

    // Destroys the trashed boxes and lines and their store instances.
    void purge();
    // The boxes, lines and complex types let go of their store instances,
    // whose population is about to be replaced or dropped.
    void ForgetInstances();

    // The record of a new edit: appended as by AppendUndo, and what was left
    // to redo is dropped, since it no longer follows from the document.
    bool PushUndo(CObjectInfo *record);
    // Appends a record the list then owns and advances undo_pos; a record
    // already in the list is not added again. False when it is not taken
    // (a record that cannot be stored is destroyed). The redo list stays:
    // redo hands its steps back this way.
    bool AppendUndo(CObjectInfo *record);
    // Destroys the record at index; undo_pos stays the index of the last one.
    void RemoveUndo(int index);
    // The same for the steps undo took back, the last one redone first.
    bool PushRedo(CObjectInfo *record);
    void RemoveRedo(int index);
    void ClearRedo();
    // Destroys every undo and redo record; undo_pos := -1. The trash may be
    // purged afterwards: no record points into it any more.
    void ClearUndo();

    // Sets `modified` and tells on_modified_changed when it changed. Every
    // change of the flag goes through here, so the window's title follows it.
    void SetModifiedFlag(bool value = true);

    // Makes box the only selected object and the current box; the objects'
    // own flags follow the selection lists.
    void SelectOnly(CBaseRect &box);
    // Adds box to the selection as the current box.
    void Select(CBaseRect &box);
    // Takes box out of the selection; the last selected box left becomes
    // the current one.
    void Deselect(CBaseRect &box);
    // Adds line to the selected lines.
    void Select(CConnector &line);
    // Takes line out of the selected lines.
    void Deselect(CConnector &line);

    // "Конвертировать координаты": rescales a document drawn in the old
    // coordinate scale to the view's page size. False without a view.
    bool ConvertCoordinates();

    // Fix-ups after a file is read: the page references' is_target flags,
    // max_eid from the identifiers in use, and the name lists.
    void UpdatePageRefTargets();
    void UpdateMaxEid();
    void BuildNameLists();

    CqelTAggr<CBaseRect> boxes;
    CqelTAggr<CConnector> lines;
    std::vector<CBaseRect *> selected_boxes;
    std::vector<CConnector *> selected_lines;
    CBaseRect *current_box = nullptr;
    CConnector *current_line = nullptr;
    bool deleting_box = false;
    CqelTAggr<CBaseRect> ref_targets;
    std::vector<CComposit *> nav_history;
    int nav_pos = -1;
    CqelTAggr<CObjectInfo> undo_list; // owns its records
    int undo_pos = -1;
    CqelTAggr<CObjectInfo> redo_list;      // owns its records; the last is redone first
    std::vector<CBaseRect *> trash_boxes;  // owned
    std::vector<CConnector *> trash_lines; // owned
    std::vector<std::string> used_names;
    int name_counter = 0;
    std::vector<std::string> groups;
    std::vector<CComplexType> complex_types;
    std::unique_ptr<CqelStepData> store;
    std::string default_dict_path;
    int max_eid = 20;
    std::string shema_name;
    int shema_ver = 0;
    int output_mode = OUTPUT_NONE;
    // Line widths by class index: the four classes, then any further
    // entries a file held, which go back into the next save.
    std::vector<int> obj_width = {1, 1, 3, 1};
    COLORREF obj_color[4] = {0, 0, 0, 0};
    COLORREF txt_color[4] = {0, 0, 0, 0};
    LOGFONT default_font[4];
    int font_size[4] = {33, 33, 33, 33};
    LOGFONT id_font;
    bool search_show_entities = true;
    bool search_show_types = false;
    bool search_show_links = false;
    std::vector<std::string> search_history;
    bool new_select_frame_style = true;
    bool highlight_item = true;
    bool dynamic_selection = true;
    bool show_object_name = true;
    bool show_object_descr = false;

    // The view of this document (page grid, tolerance); not owned.
    CVorlinView *view = nullptr;
    std::string path_name;
    bool modified = false; // set it with SetModifiedFlag
    std::function<void()> on_modified_changed;
    // The file at path_name as this program last read or wrote it; a save
    // asks before it replaces a file that differs from it.
    std::optional<FileStamp> disk_stamp;

private:
    void ResetDefaults();
    // Destroys the boxes and lines of the diagram, not the trashed ones.
    void DestroyLiveObjects();
    void DeleteBoxInstances(CBaseRect *box);
    void DeleteLineInstances(CConnector *line);
};
