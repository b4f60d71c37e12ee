/*
 * Checks the undo record, which holds the old state of a box or a line together with line records
 * of its own. Copying a record duplicates its lists and line records but shares the box and lines
 * it points to, and destroying it frees the line records alone. A document takes over records
 * pushed to its undo list and keeps undo_pos at the index of the last one.
 */
#include "model/ObjectInfo.h"

#include "model/BaseRect.h"
#include "model/Connector.h"
#include "model/VorlinDoc.h"
#include "view/VorlinView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ObjectInfoTest, Defaults)
{
    const CObjectInfo record;
    EXPECT_EQ(record.obj_kind, 1);
    EXPECT_EQ(record.action, 1);
    EXPECT_EQ(record.old_rect, (CRect{-1, 1, 0, 0}));
    EXPECT_EQ(record.group_size, 1);
    EXPECT_EQ(record.node_index, -1);
    EXPECT_TRUE(record.line_records.empty());
    EXPECT_TRUE(record.old_points.empty());
    // The object is a variant that starts out holding neither a box nor a line, so both accessors
    // return null.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(record.object));
    EXPECT_EQ(record.Box(), nullptr);
    EXPECT_EQ(record.Line(), nullptr);

    const CConPoints line_record;
    EXPECT_EQ(line_record.line, nullptr);
    EXPECT_EQ(line_record.start_ref_index, -1);
    EXPECT_TRUE(line_record.points.empty());
    EXPECT_TRUE(line_record.start_referrers.empty());
}

// Assigning a line replaces the box, so at most one accessor is non-null at a time.
TEST(ObjectInfoTest, ObjectIsABoxOrALine)
{
    CVorlinView view;
    CBaseRect box(&view);
    CConnector line(&view);
    CObjectInfo record;
    record.object = &box;
    EXPECT_EQ(record.Box(), &box);
    EXPECT_EQ(record.Line(), nullptr);
    record.object = &line;
    EXPECT_EQ(record.Box(), nullptr);
    EXPECT_EQ(record.Line(), &line);
}

class ObjectInfoCopyTest : public ::testing::Test
{
protected:
    ObjectInfoCopyTest()
    {
        original.obj_kind = UNDO_BOX;
        original.action = ACTION_DELETED;
        original.object = &box;
        original.old_rect = {10, 20, 100, 60};
        original.old_name = "Person";
        original.old_items = {"red", "green"};
        original.old_points = {{1, 2}, {3, 4}};
        original.group_size = 3;
        original.old_id = 42;
        original.old_der_string = "SIZEOF(items)";
        original.old_is_der_on = true;
        original.old_ref_to = &box;
        // AddLineRecord returns a reference to the new record inside the original, so the
        // assignments below fill it in place.
        CConPoints &record = original.AddLineRecord(&line);
        record.points = {{5, 6}, {7, 8}};
        record.start_rect = &box;
        record.end_rect = &box;
        record.start_ref_index = 2;
    }

    // The copy must keep its own values when the original's arrays change.
    void ExpectIndependentCopy(const CObjectInfo &copy)
    {
        // A failed ASSERT leaves this helper, not the calling test; here it guards the access to
        // line_records[0]. The changes below spoil the original, so the copy has to be made before
        // the call.
        ASSERT_EQ(copy.line_records.size(), 1u);
        EXPECT_NE(copy.line_records[0].get(), original.line_records[0].get()) << "line records are copied";
        original.old_items.push_back("blue");
        original.old_points[0] = {9, 9};
        original.line_records[0]->points.clear();
        // Gives the original a second line record; the copy must still have one.
        original.AddLineRecord(nullptr);

        EXPECT_EQ(copy.obj_kind, UNDO_BOX);
        EXPECT_EQ(copy.action, ACTION_DELETED);
        EXPECT_EQ(copy.Box(), &box) << "the object is shared, not copied";
        EXPECT_EQ(copy.old_rect, (CRect{10, 20, 100, 60}));
        EXPECT_EQ(copy.old_name, "Person");
        EXPECT_EQ(copy.old_items, (std::vector<std::string>{"red", "green"}));
        EXPECT_EQ(copy.old_points, (std::vector<CPoint>{{1, 2}, {3, 4}}));
        EXPECT_EQ(copy.group_size, 3);
        EXPECT_EQ(copy.old_id, 42);
        EXPECT_EQ(copy.old_der_string, "SIZEOF(items)");
        EXPECT_TRUE(copy.old_is_der_on);
        EXPECT_EQ(copy.old_ref_to, &box);
        ASSERT_EQ(copy.line_records.size(), 1u);
        const CConPoints &record = *copy.line_records[0];
        EXPECT_EQ(record.line, &line);
        EXPECT_EQ(record.points, (std::vector<CPoint>{{5, 6}, {7, 8}}));
        EXPECT_EQ(record.start_rect, &box);
        EXPECT_EQ(record.end_rect, &box);
        EXPECT_EQ(record.start_ref_index, 2);
    }

    CVorlinView view;
    CBaseRect box{&view};
    CConnector line{&view};
    CObjectInfo original;
};

TEST_F(ObjectInfoCopyTest, CopyConstructionIsDeep)
{
    const CObjectInfo copy(original);
    ExpectIndependentCopy(copy);
}

// The target starts with two line records and must end with the original's one, so assignment
// replaces the list and does not append to it.
TEST_F(ObjectInfoCopyTest, AssignmentIsDeepAndDropsTheOldLineRecords)
{
    CObjectInfo copy;
    copy.AddLineRecord(&line);
    copy.AddLineRecord(&line);
    copy = original;
    ExpectIndependentCopy(copy);

    // The second name makes source and target the same object. An assignment that cleared its
    // records before copying would end with none.
    const CObjectInfo &self = copy;
    copy = self;
    EXPECT_EQ(copy.line_records.size(), 1u) << "self-assignment keeps the records";
}

// Run under AddressSanitizer: a record must free its line records and leave
// the box and line it points to alive.
TEST_F(ObjectInfoCopyTest, DestructionFreesLineRecordsOnly)
{
    auto copy = std::make_unique<CObjectInfo>(original);
    copy->AddLineRecord(&line).points = {{1, 1}};
    copy.reset();
    // Assigning an empty record drops the original's line record too. The writes below then touch
    // the line and the box, which must still exist.
    original = CObjectInfo();
    EXPECT_TRUE(original.line_records.empty());
    line.points = {{0, 0}, {1, 1}};
    box.name = "still here";
    EXPECT_EQ(line.points.size(), 2u);
    EXPECT_EQ(box.name, "still here");
}

// Records have to come from new, as the document deletes them. A refused duplicate stays owned by
// the entry already in the list, so the caller must not delete it. After ClearUndo both pointers
// are dangling.
TEST(ObjectInfoTest, PushAppendsAndAdvancesUndoPos)
{
    CVorlinDoc doc;
    auto *first = new CObjectInfo;
    auto *second = new CObjectInfo;
    second->AddLineRecord(nullptr);

    ASSERT_TRUE(doc.PushUndo(first));
    EXPECT_EQ(doc.undo_pos, 0);
    ASSERT_TRUE(doc.PushUndo(second));
    EXPECT_EQ(doc.undo_pos, 1);
    EXPECT_EQ(doc.undo_list.GetAt(1), second);

    EXPECT_FALSE(doc.PushUndo(first)) << "a record already in the list is not added again";
    EXPECT_EQ(doc.undo_list.GetSize(), 2);
    EXPECT_EQ(doc.undo_pos, 1) << "undo_pos stays the index of the last record";

    doc.ClearUndo();
    EXPECT_EQ(doc.undo_pos, -1);
    EXPECT_TRUE(doc.undo_list.IsEmpty());
}

} // namespace
