/*
 * Checks the document as owner of the diagram: its settings, boxes, lines, trash, undo and redo
 * lists, and the fix-ups made after opening. Settings are read from the application profile on
 * construction and written back on destruction, so these cases close the document in an inner
 * block and then look at the profile. Counting subclasses of box, line and record add to a shared
 * counter in their destructors, which shows what the document destroys and when. The fixture
 * zeroes that counter and resets the global options around each test.
 */
#include "model/VorlinDoc.h"

#include "export/ExportArchive.h"
#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/GlobalOptions.h"
#include "model/ObjectInfo.h"
#include "platform/Profile.h"
#include "store/QelStepData.h"
#include "support/ScriptedUserInterface.h"
#include "symbols/Composit.h"
#include "symbols/Entity.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace {

// A profile that remembers values and the order in which they were written.
class TestProfile : public Profile
{
public:
    // Registers itself as the profile the document uses. The destructor unregisters it, since the
    // global pointer would otherwise outlive the object.
    TestProfile() { SetAppProfile(this); }
    ~TestProfile() override { SetAppProfile(nullptr); }

    int GetProfileInt(const std::string &section, const std::string &key, int default_value) override
    {
        auto it = values.find({section, key});
        // Falls back to the caller's default for a missing key, so an empty map shows the
        // document's own defaults.
        return it == values.end() ? default_value : it->second;
    }
    void WriteProfileInt(const std::string &section, const std::string &key, int value) override
    {
        values[{section, key}] = value;
        written.push_back(section + "/" + key + "=" + std::to_string(value));
    }

    std::map<std::pair<std::string, std::string>, int> values;
    std::vector<std::string> written;
};

// Counts destructions, to see what the document destroys.
int destroyed = 0;

class CountedBox : public CBaseRect
{
public:
    using CBaseRect::CBaseRect;
    // Runs through the base class's virtual destructor as well, so deletions by the document,
    // which holds base pointers, are counted.
    ~CountedBox() override { ++destroyed; }
};

class CountedLine : public CConnector
{
public:
    using CConnector::CConnector;
    ~CountedLine() override { ++destroyed; }
};

class CountedRecord : public CObjectInfo
{
public:
    ~CountedRecord() override { ++destroyed; }
};

class DocTest : public testing::Test
{
protected:
    void SetUp() override
    {
        destroyed = 0;
        // These options are globals, and constructing a document overwrites them from the profile;
        // without the reset one test's settings would leak into the next.
        show_page_num = show_obj_id = false;
        new_select_color = true;
    }
    void TearDown() override
    {
        show_page_num = show_obj_id = false;
        new_select_color = true;
    }

    // As a fixture member it outlives the documents created in the test bodies, which still write
    // to it from their destructors.
    TestProfile profile;
    ScriptedUserInterface ui;
};

// The order matters: it is the order in which the document writes its settings, and the value
// arrays in the tests follow it index by index.
const char *const profile_keys[] = {"ViewEntitys",    "ViewTypes",      "ViewLinks",
                                    "ShowPageNum",    "ShowObjId",      "NewSelectFrameStyle",
                                    "NewSelectColor", "HighlightItem",  "DynamicSelection",
                                    "ShowObjectName", "ShowObjectDescr"};

} // namespace

// The inner block ends the document's life, and its destructor writes the settings. The list is
// compared as a whole, so an extra, missing or reordered key fails too.
TEST_F(DocTest, ReadsTheProfileDefaultsAndWritesThemBackInOrder)
{
    {
        CVorlinDoc doc;
        EXPECT_TRUE(doc.search_show_entities);
        EXPECT_FALSE(doc.search_show_types);
        EXPECT_FALSE(doc.search_show_links);
        EXPECT_FALSE(show_page_num);
        EXPECT_FALSE(show_obj_id);
        EXPECT_TRUE(doc.new_select_frame_style);
        EXPECT_TRUE(new_select_color);
        EXPECT_TRUE(doc.highlight_item);
        EXPECT_TRUE(doc.dynamic_selection);
        EXPECT_TRUE(doc.show_object_name);
        EXPECT_FALSE(doc.show_object_descr);
        ASSERT_NE(doc.store, nullptr);
    }
    std::vector<std::string> expected;
    const int defaults[] = {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 11; ++i)
        expected.push_back(std::string("Settings/") + profile_keys[i] + "=" + std::to_string(defaults[i]));
    EXPECT_EQ(profile.written, expected);
}

TEST_F(DocTest, StoredValuesWinAndAnyNonZeroIsTrue)
{
    // Each value is the opposite of its default, so a setting that ignored the profile would be
    // noticed. 5 and -1 read as true and are written back as 1.
    const int stored[] = {0, 1, 5, 1, 1, 0, 0, 0, 0, 0, -1};
    for (int i = 0; i < 11; ++i)
        profile.values[{"Settings", profile_keys[i]}] = stored[i];
    {
        CVorlinDoc doc;
        EXPECT_FALSE(doc.search_show_entities);
        EXPECT_TRUE(doc.search_show_types);
        EXPECT_TRUE(doc.search_show_links);
        EXPECT_TRUE(show_page_num);
        EXPECT_TRUE(show_obj_id);
        EXPECT_FALSE(doc.new_select_frame_style);
        EXPECT_FALSE(new_select_color);
        EXPECT_FALSE(doc.highlight_item);
        EXPECT_FALSE(doc.dynamic_selection);
        EXPECT_FALSE(doc.show_object_name);
        EXPECT_TRUE(doc.show_object_descr);
        // Changed after loading from a stored 0, so the 1 found later can come only from the write
        // at exit.
        doc.show_object_name = true;
    }
    EXPECT_EQ((profile.values[{"Settings", "ViewLinks"}]), 1) << "written as 0 or 1";
    EXPECT_EQ((profile.values[{"Settings", "ShowObjectDescr"}]), 1);
    EXPECT_EQ((profile.values[{"Settings", "ShowObjectName"}]), 1) << "the value at exit is written";
}

// Each piece of state is first set to something other than its default, so a member the reset
// forgets is noticed.
TEST_F(DocTest, ResetRestoresTheDefaultsAndDestroysEveryObject)
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    auto *box = new CountedBox(&view);
    doc.boxes.Add(box);
    doc.lines.Add(new CountedLine(&view));
    doc.trash_boxes.push_back(new CountedBox(&view));
    doc.trash_lines.push_back(new CountedLine(&view));
    doc.PushUndo(new CountedRecord);
    // The selection, the current box and ref_targets point to a box that doc.boxes owns. The reset
    // must empty them without deleting the box again.
    doc.selected_boxes.push_back(box);
    doc.current_box = box;
    doc.ref_targets.Add(box);
    doc.nav_pos = 3;
    doc.groups = {"g"};
    doc.used_names = {"Entity1"};
    doc.complex_types.push_back({});
    doc.max_eid = 99;
    doc.name_counter = 4;
    doc.shema_name = "S";
    doc.shema_ver = 7;
    doc.obj_width[2] = 9;
    doc.obj_color[1] = RGB(1, 2, 3);
    doc.txt_color[3] = RGB(4, 5, 6);
    doc.font_size[0] = 1;
    doc.default_font[3].lfItalic = 1;
    doc.id_font.lfHeight = 1;
    doc.output_mode = OUTPUT_HTML;

    doc.DeleteContents();

    // One live and one trashed box, one live and one trashed line, and one undo record: 2 + 2 + 1
    // = 5.
    EXPECT_EQ(destroyed, 5);
    EXPECT_TRUE(doc.boxes.IsEmpty());
    EXPECT_TRUE(doc.lines.IsEmpty());
    EXPECT_TRUE(doc.trash_boxes.empty());
    EXPECT_TRUE(doc.trash_lines.empty());
    EXPECT_TRUE(doc.undo_list.IsEmpty());
    EXPECT_EQ(doc.undo_pos, -1);
    EXPECT_TRUE(doc.selected_boxes.empty());
    EXPECT_EQ(doc.current_box, nullptr);
    EXPECT_TRUE(doc.ref_targets.IsEmpty());
    EXPECT_EQ(doc.nav_pos, -1);
    EXPECT_TRUE(doc.groups.empty());
    EXPECT_TRUE(doc.used_names.empty());
    EXPECT_TRUE(doc.complex_types.empty());
    EXPECT_EQ(doc.max_eid, 20);
    EXPECT_EQ(doc.name_counter, 0);
    EXPECT_EQ(doc.shema_name, "");
    EXPECT_EQ(doc.shema_ver, 0);
    EXPECT_EQ(doc.output_mode, OUTPUT_NONE);
    // One entry of each array was changed above, but all four are checked.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.obj_color[i], 0u);
        EXPECT_EQ(doc.txt_color[i], 0u);
        EXPECT_EQ(doc.font_size[i], 33);
        LOGFONT arial;
        arial.lfFaceName = "Arial";
        arial.lfHeight = -35;
        arial.lfWeight = 400;
        arial.lfCharSet = 204;
        EXPECT_EQ(doc.default_font[i], arial) << i;
    }
    EXPECT_EQ(doc.obj_width[0], 1);
    EXPECT_EQ(doc.obj_width[1], 1);
    EXPECT_EQ(doc.obj_width[2], 3);
    EXPECT_EQ(doc.obj_width[3], 1);
    LOGFONT tahoma;
    tahoma.lfFaceName = "Tahoma";
    tahoma.lfHeight = -30;
    tahoma.lfWeight = 800;
    tahoma.lfCharSet = 204;
    EXPECT_EQ(doc.id_font, tahoma);
}

// A new document goes through the same reset, and also forgets its path and its modified mark.
TEST_F(DocTest, NewDocumentIsEmptyWithoutPathAndUnmodified)
{
    CVorlinDoc doc;
    doc.boxes.Add(new CountedBox(nullptr));
    doc.path_name = "/tmp/a.qelb";
    doc.modified = true;
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(doc.path_name, "");
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(doc.max_eid, 20);
}

TEST_F(DocTest, PushUndoTakesEachRecordOnce)
{
    {
        CVorlinDoc doc;
        auto *first = new CountedRecord;
        auto *second = new CountedRecord;
        EXPECT_TRUE(doc.PushUndo(first));
        EXPECT_EQ(doc.undo_pos, 0);
        // The duplicate must be refused, because two entries for one record would delete it twice.
        EXPECT_FALSE(doc.PushUndo(first));
        EXPECT_EQ(doc.undo_pos, 0) << "the list and the position go together";
        EXPECT_EQ(doc.undo_list.GetSize(), 1);
        EXPECT_TRUE(doc.PushUndo(second));
        EXPECT_EQ(doc.undo_pos, 1);

        doc.RemoveUndo(1);
        // RemoveUndo deletes the record as well as unlisting it, and undo_pos moves back to the
        // new last index.
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(doc.undo_pos, 0);
        EXPECT_EQ(doc.undo_list[0], first);

        doc.PushUndo(new CountedRecord);
        doc.ClearUndo();
        // The first and the third record go here, on top of the one removed before. From here on
        // the pointer first is dangling.
        EXPECT_EQ(destroyed, 3);
        EXPECT_EQ(doc.undo_pos, -1);
        EXPECT_TRUE(doc.undo_list.IsEmpty());

        doc.PushUndo(new CountedRecord);
    }
    EXPECT_EQ(destroyed, 4) << "the document owns the records left";
}

// x and y have factors of their own, from the page width and height. For example, 100 * 2.311 =
// 231.1 gives 231 and -30 * 2.473 = -74.2 gives -74; rounding down would give -75.
TEST_F(DocTest, ConvertCoordinatesRescalesToThePageSize)
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    EXPECT_FALSE(doc.ConvertCoordinates()) << "needs the view's pages";
    doc.view = &view;
    view.page_width = 297;
    view.page_high = 210;
    int redraws = 0;
    view.on_redraw = [&] { ++redraws; };
    auto *box = new CBaseRect(&view);
    box->point = {100, 100};
    box->size = {1000, -100};
    doc.boxes.Add(box);
    auto *line = new CConnector(&view);
    line->points = {{100, 100}, {-100, 0}};
    line->label_offset = {20, -30};
    doc.lines.Add(line);
    doc.default_font[2].lfHeight = -30;

    EXPECT_TRUE(doc.ConvertCoordinates());

    // Factors 2.311... and 2.473..., truncated toward zero.
    EXPECT_EQ(box->point, (CPoint{231, 247}));
    EXPECT_EQ(box->size, (CSize{2311, -247}));
    EXPECT_EQ(line->points[0], (CPoint{231, 247}));
    EXPECT_EQ(line->points[1], (CPoint{-231, 0}));
    EXPECT_EQ(line->label_offset, (CPoint{46, -74}));
    // Font heights grow by about 2.2, unlike either coordinate: -35 becomes -77 and -30 becomes
    // -66.
    EXPECT_EQ(doc.default_font[0].lfHeight, -77);
    EXPECT_EQ(doc.default_font[2].lfHeight, -66);
    EXPECT_EQ(doc.id_font.lfHeight, -30) << "the identifier font is not a default font";
    // One redraw for the whole conversion, not one per object. The conversion neither marks the
    // document as modified nor leaves an undo step.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(doc.modified);
    EXPECT_TRUE(doc.undo_list.IsEmpty());
}

// The mode falls back to OUTPUT_NONE even for 42, a value outside the named modes listed here, so
// an export cannot affect the next save.
TEST_F(DocTest, SerializeAlwaysLeavesExportMode)
{
    CVorlinDoc doc;
    for (int mode : {OUTPUT_NONE, OUTPUT_DICT, OUTPUT_HTML, OUTPUT_EXPRESS, 42}) {
        doc.output_mode = mode;
        ExportArchive archive;
        doc.Serialize(archive);
        EXPECT_EQ(doc.output_mode, OUTPUT_NONE) << mode;
    }
}

TEST_F(DocTest, PurgeDestroysTheTrash)
{
    CVorlinDoc doc;
    doc.trash_boxes.push_back(new CountedBox(nullptr));
    doc.trash_boxes.push_back(new CountedBox(nullptr));
    doc.trash_lines.push_back(new CountedLine(nullptr));
    // A live box, to show that purge leaves doc.boxes alone.
    auto *kept = new CountedBox(nullptr);
    doc.boxes.Add(kept);
    doc.purge();
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(doc.trash_boxes.empty());
    EXPECT_TRUE(doc.trash_lines.empty());
    EXPECT_EQ(doc.boxes[0], kept);
}

TEST_F(DocTest, PurgeDeletesTheStoreInstancesOfTheTrash)
{
    CVorlinDoc doc;
    std::ifstream schema(VORLIN_SOURCE_DIR "/resources/Express_data_shema.exp");
    const std::string text{std::istreambuf_iterator<char>(schema), std::istreambuf_iterator<char>()};
    // Comes first, because the instances below are created by type name from this dictionary.
    ASSERT_TRUE(doc.store->LoadDictionaryText(text)) << doc.store->LastError().reason;
    CqelStepData &store = *doc.store;

    auto *box = new CountedBox(nullptr);
    box->instance = store.CreateInstanceBN("g_simple");
    ASSERT_NE(box->instance, nullptr);
    // The points are store instances of their own, referenced from the box, so deleting the box's
    // instance alone would leave them behind.
    store.PutAttrBN(box->instance, "point", store.CreateInstanceBN("qel_point"));
    store.PutAttrBN(box->instance, "size", store.CreateInstanceBN("qel_point"));
    doc.trash_boxes.push_back(box);

    auto *line = new CountedLine(nullptr);
    line->instance = store.CreateInstanceBN("g_normal");
    CqelAggr points;
    points.Add(store.CreateInstanceBN("qel_point"));
    points.Add(store.CreateInstanceBN("qel_point"));
    store.PutAttrBN(line->instance, "points", points);
    store.PutAttrBN(line->instance, "label_offset", store.CreateInstanceBN("qel_point"));
    doc.trash_lines.push_back(line);

    doc.trash_boxes.push_back(new CountedBox(nullptr)); // never saved: no instance

    CqelInstance *kept = store.CreateInstanceBN("qel_point");
    // Three for the box with its point and size, four for the line with two points and its label
    // offset, and the one kept: 3 + 4 + 1 = 8.
    ASSERT_EQ(store.GetInstanceCount(), 8u);

    doc.purge();

    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(doc.trash_boxes.empty());
    EXPECT_TRUE(doc.trash_lines.empty());
    // The seven instances of the trashed objects are gone, including those reached through
    // attributes and through the points list. The box that was never saved is destroyed without
    // one.
    EXPECT_EQ(store.GetInstanceCount(), 1u);
    EXPECT_FALSE(kept->IsDeleted());
}

TEST_F(DocTest, FixUpsAfterOpening)
{
    CVorlinDoc doc;
    CVorlinView view(&doc);
    doc.view = &view;
    doc.UpdateMaxEid();
    // With nothing to look at the result is 2, not the 20 a fresh document starts with.
    EXPECT_EQ(doc.max_eid, 2) << "no entities or attribute lines";

    auto *entity = new CEntity(&view, false);
    entity->id = 57;
    entity->name = "Person";
    auto *defined = new CEntity(&view, true);
    defined->name = "Label";
    // The constructor arguments 0 and 1 are the opposite of the is_target values expected below,
    // so both boxes have to be worked out from their lines.
    auto *target = new CComposit(&view, 0);
    auto *arriving = new CComposit(&view, 1);
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced.
    for (CBaseRect *box : std::initializer_list<CBaseRect *>{entity, defined, target, arriving})
        doc.boxes.Add(box);

    // Enters the line in three places: at both boxes, so each can find its lines, and in the
    // document, which owns it. The direction from start to end matters for the checks below.
    auto join = [&](CBaseRect *from, CBaseRect *to, char kind, const char *name, int id) {
        auto *line = new CConnector(&view);
        line->kind = kind;
        line->name = name;
        line->id = id;
        line->start_rect = from;
        line->end_rect = to;
        from->attached_lines.Add(line);
        to->attached_lines.Add(line);
        doc.lines.Add(line);
    };
    join(entity, defined, 'N', "label", 30);
    join(target, entity, 'N', "continued", 12);
    join(defined, arriving, 'N', "to_page", 3);

    doc.UpdateMaxEid();
    // One above 57, the highest id assigned here; the lines' ids 30, 12 and 3 are lower.
    EXPECT_EQ(doc.max_eid, 58);

    doc.UpdatePageRefTargets();
    EXPECT_EQ(target->is_target, 1) << "its one line leaves from it";
    EXPECT_EQ(arriving->is_target, 0) << "its one line ends at it";

    doc.BuildNameLists();
    // Names follow the order of the boxes, and the two page references add none.
    EXPECT_EQ(doc.used_names, (std::vector<std::string>{"Person", "Label"}));
    EXPECT_EQ(doc.name_counter, 2);
    // Lines that leave a box give it their names. "continued" ends at the entity and is therefore
    // missing from its list.
    EXPECT_EQ(entity->attr_names, (std::vector<std::string>{"label"}));
    EXPECT_EQ(entity->attr_counter, 1);
    EXPECT_EQ(defined->attr_names, (std::vector<std::string>{"to_page"}));
}

// The boxes and the line live on the stack and are never added to doc.boxes or doc.lines: the
// selection lists point to objects without owning them.
TEST_F(DocTest, SelectOnlyLeavesOneSelectedBoxAndNoLine)
{
    CVorlinDoc doc;
    CBaseRect first(nullptr);
    CBaseRect second(nullptr);
    CConnector line(nullptr);
    first.selected = line.selected = true;
    doc.selected_boxes = {&first};
    doc.selected_lines = {&line};
    // Makes sure that selecting a box also drops the current line, not just the list of selected
    // lines.
    doc.current_line = &line;

    doc.SelectOnly(second);

    EXPECT_FALSE(first.selected);
    EXPECT_FALSE(line.selected);
    EXPECT_TRUE(second.selected);
    EXPECT_EQ(doc.selected_boxes, std::vector<CBaseRect *>{&second});
    EXPECT_TRUE(doc.selected_lines.empty());
    EXPECT_EQ(doc.current_box, &second);
    EXPECT_EQ(doc.current_line, nullptr);
}

TEST_F(DocTest, ANewEditDropsTheRedoListAndAResetBothLists)
{
    CVorlinDoc doc;
    doc.PushRedo(new CountedRecord);
    doc.PushRedo(new CountedRecord);
    // AppendUndo adds a step and keeps the redo list. PushUndo, used for a new edit, also clears
    // it, because the undone steps no longer fit the changed document.
    EXPECT_TRUE(doc.AppendUndo(new CountedRecord)) << "redo hands its steps back this way";
    EXPECT_EQ(doc.redo_list.GetSize(), 2);
    EXPECT_EQ(doc.undo_pos, 0);

    doc.RemoveRedo(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(doc.PushUndo(new CountedRecord));
    EXPECT_TRUE(doc.redo_list.IsEmpty());
    // One record from RemoveRedo and one redo record dropped by PushUndo. Both undo records are
    // still alive.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(doc.undo_pos, 1);

    doc.PushRedo(new CountedRecord);
    doc.DeleteContents();
    EXPECT_TRUE(doc.redo_list.IsEmpty());
    EXPECT_TRUE(doc.undo_list.IsEmpty());
    // The reset destroys two undo records and one redo record, on top of the two gone before: 2 +
    // 3 = 5.
    EXPECT_EQ(destroyed, 5);
}
