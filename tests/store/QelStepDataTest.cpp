/*
 * Exercises the instance store through its public calls: creating instances by type name, putting
 * and getting attributes, extents, deletion, freeing of values, and saving and loading. Most tests
 * start from a store with the shipped dictionary loaded, fill it and read it back through the same
 * store or through a second one that loads the saved text. A refused call is checked twice, by its
 * false result and by the state it must leave alone. Handles stay owned by the store that made
 * them, so tests with two stores fetch new handles from the second one's extents.
 */
#include "StoreTestSupport.h"

#include "store/ExpressEntity.h"
#include "store/ValueArray.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace {

// GoogleTest builds a new fixture object for each test, so instances and file numbers never carry
// over from one test to the next, and the first instance a test creates can be expected as #1 on
// saving.
class QelStepDataTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadShipped(store); }

    // Adds one instance to the store on every call, so it counts in GetInstanceCount, in the
    // extents and in the file numbering. The results of the two puts are not checked here; a test
    // that depends on them reads the values back.
    CqelInstance *Point(int x, int y)
    {
        CqelInstance *point = store.CreateInstanceBN("qel_point");
        store.PutAttrBN(point, "x", x);
        store.PutAttrBN(point, "y", y);
        return point;
    }

    // Drops the header, so that two saved texts compare by their instances alone, whatever name or
    // time the header holds. If the text has no data section, find gives npos and substr throws
    // std::out_of_range, which fails the test.
    static std::string Data(const std::string &text) { return text.substr(text.find("\nDATA;\n")); }

    CqelStepData store;
};

} // namespace

TEST_F(QelStepDataTest, PutsAndGetsEveryKindOfValue)
{
    // Type names are matched without regard to case and reported in lower case. The same holds for
    // attributes: the value put as "ID" further down is read as "id".
    CqelInstance *entity = store.CreateInstanceBN("G_Entity");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetTypeName(), "g_entity");
    CqelInstance *point = Point(3, 4);
    CqelAggr color;
    EXPECT_TRUE(color.Add(0x00ff00u));
    EXPECT_TRUE(color.Add(7));
    EXPECT_TRUE(store.PutAttrBN(entity, "point", point));
    EXPECT_TRUE(store.PutAttrBN(entity, "color", color));
    EXPECT_TRUE(store.PutAttrBN(entity, "name", "Сущность"));
    EXPECT_TRUE(store.PutAttrBN(entity, "ID", 21));

    CqelInstance *got_point = nullptr;
    EXPECT_TRUE(store.GetAttrBN(entity, "point", got_point));
    EXPECT_EQ(got_point, point);
    CqelAggr got_color;
    ASSERT_TRUE(store.GetAttrBN(entity, "color", got_color));
    EXPECT_EQ(got_color, color);
    std::string name;
    EXPECT_TRUE(store.GetAttrBN(entity, "name", name));
    EXPECT_EQ(name, "Сущность");
    int id = 0;
    EXPECT_TRUE(store.GetAttrBN(entity, "id", id));
    EXPECT_EQ(id, 21);
    // The -5 is a marker: a get that finds no value must return false and leave the output
    // variable as it was, so callers may preset a default.
    int unset = -5;
    EXPECT_FALSE(store.GetAttrBN(entity, "normal_max", unset));
    EXPECT_EQ(unset, -5);
    EXPECT_FALSE(store.GetAttrBN(entity, "no_such_thing", unset));

    CqelInstance *normal = store.CreateInstanceBN("g_normal");
    EXPECT_TRUE(store.PutAttrBN(normal, "is_der_on", true));
    bool der = false;
    EXPECT_TRUE(store.GetAttrBN(normal, "is_der_on", der));
    EXPECT_TRUE(der);
    EXPECT_FALSE(store.GetAttrBN(normal, "is_der_on", id)); // a boolean is no integer
    // Putting nullptr succeeds and unsets the attribute, even one that holds a boolean. The get
    // after it fails just as for an attribute that was never put.
    EXPECT_TRUE(store.PutAttrBN(normal, "is_der_on", nullptr));
    EXPECT_FALSE(store.GetAttrBN(normal, "is_der_on", der));
}

TEST_F(QelStepDataTest, RefusesWhatTheDictionaryDoesNotAllowAndStoresNothing)
{
    CqelInstance *simple = store.CreateInstanceBN("g_simple");
    CqelInstance *font = store.CreateInstanceBN("qel_font");
    // The 5 is what every refused put below must leave in place. An attribute that was empty from
    // the start could not show whether a refusal had wiped an earlier value.
    ASSERT_TRUE(store.PutAttrBN(simple, "type", 5));
    CqelAggr strings;
    strings.Add("red");
    CqelAggr nested;
    nested.Add(CqelAggr());
    // Holding the value as a CqelValue lets one table carry strings, numbers, lists and instances,
    // so all cases go through the same put overload.
    struct Case
    {
        const char *name;
        const char *attribute;
        CqelValue value;
    };
    const Case cases[] = {
        {"unknown attribute", "colour", 1},       {"string for integer", "type", "5"},
        {"boolean for integer", "type", true},    {"real for integer", "type", 5.0},
        {"list for integer", "type", CqelAggr()}, {"instance of the wrong type", "point", font},
        {"integer for an instance", "point", 3},  {"wrong elements", "color", strings},
        {"nested list", "color", nested},         {"invalid UTF-8", "type", "\xff"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(store.PutAttrBN(simple, c.attribute, c.value)) << c.name;
        CqelValue now;
        // Two kinds of evidence that nothing was stored: "type" must still read 5, while the other
        // attributes were never set and must still have no value, or do not exist at all.
        if (std::string(c.attribute) == "type") {
            ASSERT_TRUE(store.GetAttrBN(simple, "type", now)) << c.name;
            EXPECT_EQ(now.GetInteger(), 5) << c.name;
        } else {
            EXPECT_FALSE(store.GetAttrBN(simple, c.attribute, now)) << c.name;
        }
    }
    // Lists put as they are, without a value around them, are refused alike.
    const CqelAggr empty;
    // Pairs of name and pointer, so that the lists built above are reused as they are. An empty
    // list is refused for "type" because the attribute takes an integer, and for "colour" because
    // there is no such attribute.
    const std::pair<const char *, const CqelAggr *> list_cases[] = {
        {"type", &empty}, {"color", &strings}, {"color", &nested}, {"colour", &empty}};
    for (const auto &[attribute, list] : list_cases)
        EXPECT_FALSE(store.PutAttrBN(simple, attribute, *list)) << attribute;
    CqelValue now;
    ASSERT_TRUE(store.GetAttrBN(simple, "type", now));
    EXPECT_EQ(now.GetInteger(), 5);
    EXPECT_FALSE(store.GetAttrBN(simple, "color", now));
    EXPECT_FALSE(store.PutAttrBN(nullptr, "color", empty));
    // The byte c3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte. Since "name"
    // does take strings, only the encoding can be the cause of this refusal.
    EXPECT_FALSE(store.PutAttrBN(font, "name", "\xc3\x28"));
    EXPECT_FALSE(store.PutAttrBN(nullptr, "name", "x"));
    CqelStepData other;
    LoadShipped(other);
    // The stranger has the right type for "point", so the refusal can only come from its belonging
    // to another store. It is refused both as a value and as the instance to write to.
    CqelInstance *stranger = other.CreateInstanceBN("qel_point");
    EXPECT_FALSE(store.PutAttrBN(simple, "point", stranger)) << "an instance of another store";
    EXPECT_FALSE(store.PutAttrBN(stranger, "x", 1));
}

TEST_F(QelStepDataTest, CreatesOnlyConcreteKnownTypes)
{
    // Abstract types and unknown names both give nullptr and not an error to catch. Being a
    // supertype is no obstacle in itself: g_type has g_entity below it and can still be created.
    EXPECT_EQ(store.CreateInstanceBN("g_block"), nullptr);
    EXPECT_EQ(store.CreateInstanceBN("g_connector"), nullptr);
    EXPECT_EQ(store.CreateInstanceBN("g_widget"), nullptr);
    EXPECT_NE(store.CreateInstanceBN("g_type"), nullptr);
    // Without a dictionary no type name is known, so even a name from the shipped one gives
    // nullptr.
    CqelStepData empty;
    EXPECT_EQ(empty.CreateInstanceBN("qel_point"), nullptr);
}

TEST_F(QelStepDataTest, ExtentsAndKindsFollowTheHierarchyInCreationOrder)
{
    // The order of these five creations is what the extents below are compared with. The point and
    // the normal are mixed in to show that they stay out of the g_block extent.
    CqelInstance *type = store.CreateInstanceBN("g_type");
    CqelInstance *point = Point(0, 0);
    CqelInstance *entity = store.CreateInstanceBN("g_entity");
    CqelInstance *simple = store.CreateInstanceBN("g_simple");
    CqelInstance *normal = store.CreateInstanceBN("g_normal");
    CqelAggr blocks;
    ASSERT_TRUE(store.GetEntityExtentBN("G_BLOCK", blocks));
    ASSERT_EQ(blocks.GetSize(), 3);
    EXPECT_EQ(blocks[0].GetInstance(), type);
    EXPECT_EQ(blocks[1].GetInstance(), entity);
    EXPECT_EQ(blocks[2].GetInstance(), simple);
    CqelAggr types;
    // An extent takes in the type itself and its subtypes: type and entity make 2. The simple is a
    // g_block but no g_type, so it is not counted.
    store.GetEntityExtentBN("g_type", types);
    EXPECT_EQ(types.GetSize(), 2);
    CqelAggr none;
    // The list starts with one element to show that a failed extent call also empties its output;
    // a caller that ignores the result iterates over nothing.
    none.Add(1);
    EXPECT_FALSE(store.GetEntityExtentBN("g_widget", none));
    EXPECT_EQ(none.GetSize(), 0);
    // The vector overload replaces what the vector held: the point put in beforehand must be gone
    // from the result.
    std::vector<CqelInstance *> handles{point};
    ASSERT_TRUE(store.GetEntityExtentBN("g_block", handles));
    EXPECT_EQ(handles, (std::vector<CqelInstance *>{type, entity, simple}));
    store.DeleteInstance(simple);
    ASSERT_TRUE(store.GetEntityExtentBN("g_block", handles));
    EXPECT_EQ(handles, (std::vector<CqelInstance *>{type, entity}));
    EXPECT_FALSE(store.GetEntityExtentBN("g_widget", handles));
    EXPECT_TRUE(handles.empty());

    EXPECT_TRUE(store.IsKindOfBN(entity, "g_type"));
    EXPECT_TRUE(store.IsKindOfBN(entity, "g_block"));
    EXPECT_TRUE(store.IsKindOfBN(entity, "g_entity"));
    EXPECT_FALSE(store.IsKindOfBN(entity, "g_simple"));
    // Kinship runs upwards only: an entity is a g_type, but a plain g_type is no g_entity. An
    // unknown type name or a null instance gives false.
    EXPECT_FALSE(store.IsKindOfBN(type, "g_entity"));
    EXPECT_TRUE(store.IsKindOfBN(normal, "g_connector"));
    EXPECT_FALSE(store.IsKindOfBN(point, "g_block"));
    EXPECT_FALSE(store.IsKindOfBN(point, "g_widget"));
    EXPECT_FALSE(store.IsKindOfBN(nullptr, "qel_point"));
}

TEST_F(QelStepDataTest, DeletingAnInstanceLeavesNoReferenceToIt)
{
    CqelInstance *a = Point(1, 1);
    CqelInstance *b = Point(2, 2);
    CqelInstance *line = store.CreateInstanceBN("g_normal");
    // The doomed instance stands in the list twice, around b. Deleting it must take out both
    // places and close the gap, so the list [a, b, a] becomes [b].
    CqelAggr points;
    points.Add(a);
    points.Add(b);
    points.Add(a);
    ASSERT_TRUE(store.PutAttrBN(line, "points", points));
    ASSERT_TRUE(store.PutAttrBN(line, "label_offset", a));

    // The handle can still be asked after the delete: a second delete returns false and IsDeleted
    // returns true. Two of the three instances remain, b and the line.
    EXPECT_TRUE(store.DeleteInstance(a));
    EXPECT_FALSE(store.DeleteInstance(a));
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_EQ(store.GetInstanceCount(), 2u);

    CqelInstance *offset = b;
    // A single reference to the deleted instance becomes an unset attribute, whereas a list only
    // loses the elements concerned and stays set.
    EXPECT_FALSE(store.GetAttrBN(line, "label_offset", offset));
    CqelAggr left;
    ASSERT_TRUE(store.GetAttrBN(line, "points", left));
    ASSERT_EQ(left.GetSize(), 1);
    EXPECT_EQ(left[0].GetInstance(), b);
    CqelAggr extent;
    store.GetEntityExtentBN("qel_point", extent);
    EXPECT_EQ(extent.GetSize(), 1);
    EXPECT_FALSE(store.PutAttrBN(line, "label_offset", a));
    EXPECT_FALSE(store.PutAttrBN(a, "x", 5));
    int x = 0;
    EXPECT_FALSE(store.GetAttrBN(a, "x", x));

    // The file holds neither the instance nor a reference to it.
    EXPECT_NE(store.SaveToText().find("#1=QEL_POINT(2,2);\n#2=G_NORMAL((#1),$,$,$,"), std::string::npos);
    EXPECT_EQ(b->GetFileId(), 1u);
}

TEST_F(QelStepDataTest, AWalkFreesTheValuesNoLaterStepReads)
{
    // Groups of a line and three points, one step each, over three chunks
    // of slots. The last line reads the first point through its points and,
    // as a handle only, a point of the middle through its label offset.
    // Handles of instances freed are not used again.
    const int group_slots =
        store.GetAttributeCountBN("g_normal") + 3 * store.GetAttributeCountBN("qel_point");
    // Sized from the dictionary and the chunk size, so the test keeps its shape when either
    // changes. With 21 attributes on a line and 2 on each point, a group takes 21 + 3 * 2 = 27
    // slots, and two and a half chunks' worth of groups reach into a third chunk.
    const int groups =
        static_cast<int>(5 * ValueArray::chunk_size / 2 / static_cast<std::size_t>(group_slots));
    std::vector<CqelInstance *> lines;
    std::vector<CqelInstance *> points;
    for (int g = 0; g < groups; ++g) {
        CqelInstance *line = store.CreateInstanceBN("g_normal");
        CqelAggr list;
        list.Add(Point(g, 1));
        list.Add(Point(g, 2));
        ASSERT_TRUE(store.PutAttrBN(line, "points", list));
        ASSERT_TRUE(store.PutAttrBN(line, "label_offset", Point(g, 3)));
        ASSERT_TRUE(store.PutAttrBN(line, "id", g));
        lines.push_back(line);
        // Reads back the point (g, 3) just put as the label offset, so points[g] is the third
        // point of its group. That is why a y of 3 is expected at the end.
        CqelInstance *first = nullptr;
        ASSERT_TRUE(store.GetAttrBN(line, "label_offset", first));
        points.push_back(first);
    }
    const int middle = groups / 2;
    CqelInstance *last = lines.back();
    // Replaces the last line's own points with the one from group 0, at the other end of the
    // storage. Its values must outlive the release, although everything between the two may go.
    CqelAggr far;
    far.Add(points.front());
    ASSERT_TRUE(store.PutAttrBN(last, "points", far));
    ASSERT_TRUE(store.PutAttrBN(last, "label_offset", points[static_cast<std::size_t>(middle)]));
    // Taken before the release, because the handle of a freed instance may not be used afterwards.
    const std::uint32_t middle_index = points[static_cast<std::size_t>(middle)]->GetIndex();
    // A mask with one bit per attribute position, marking attributes of which the step needs the
    // handle but not the values behind it. The 1 is 64 bits wide so that the shift also works for
    // positions above 31.
    const std::uint64_t label_offset_only = std::uint64_t{1} << last->GetType().FindAttribute("label_offset");
    // Declares which step reads which line: line g is read at step g. Only the last line passes a
    // mask; with 0 for the others, no attribute of theirs is marked as handle only.
    for (int g = 0; g < groups; ++g)
        store.KeepValues(lines[static_cast<std::size_t>(g)], static_cast<std::uint32_t>(g),
                         g == groups - 1 ? label_offset_only : 0);

    const std::size_t before = store.MemoryUsage();
    // Gives up what only the steps before the last one read. The values of the last line and of
    // the first point are still needed, so the memory that can go lies between them, and the drop
    // must exceed chunk_size * 8 bytes.
    store.ReleaseValuesBefore(static_cast<std::uint32_t>(groups - 1));
    EXPECT_LT(store.MemoryUsage(), before - ValueArray::chunk_size * 8);
    // The middle is gone, instances too: the last line still knows where
    // its label offset stood, but no longer reaches it.
    CqelInstance *handle = nullptr;
    EXPECT_FALSE(store.GetAttrBN(last, "label_offset", handle));
    std::uint32_t index = 0;
    // The index stays readable after its target is gone and must equal the one noted before the
    // release, so a walk can still tell which instance was meant.
    ASSERT_TRUE(store.GetTargetIndexBN(last, "label_offset", index));
    EXPECT_EQ(index, middle_index);
    int value = 0;
    CqelAggr read;
    // Follows the list to the point of group 0, whose y is 3. This fails if the release looks only
    // at an instance's own step and not at what later steps reach through it.
    ASSERT_TRUE(store.GetAttrBN(last, "points", read));
    ASSERT_EQ(read.GetSize(), 1);
    ASSERT_TRUE(store.GetAttrBN(read[0].GetInstance(), "y", value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(store.GetAttrBN(last, "id", value));
    EXPECT_EQ(value, groups - 1);

    // Moving past the last step leaves nothing to keep, so less than a hundredth of the earlier
    // memory may remain. Empty then drops the instances but not the types, so creating works at
    // once.
    store.ReleaseValuesBefore(static_cast<std::uint32_t>(groups));
    EXPECT_LT(store.MemoryUsage(), before / 100) << "every step is done";
    store.Empty();
    EXPECT_EQ(store.GetInstanceCount(), 0u);
    EXPECT_NE(store.CreateInstanceBN("qel_point"), nullptr) << "the dictionary stays";
}

TEST_F(QelStepDataTest, ListsAreOrderedAndZeroBased)
{
    CqelAggr list;
    EXPECT_EQ(list.GetSize(), 0);
    // A list made without a kind takes mixed values, but not an unset one; empty places are added
    // with AddUnset instead.
    EXPECT_TRUE(list.Add("a"));
    EXPECT_TRUE(list.Add(2));
    EXPECT_FALSE(list.Add(CqelValue()));
    CqelValue value;
    EXPECT_TRUE(list.GetByIndex(0, value));
    EXPECT_EQ(value.GetString(), "a");
    EXPECT_TRUE(list.GetByIndex(1, value));
    EXPECT_EQ(value.GetInteger(), 2);
    EXPECT_FALSE(list.GetByIndex(2, value));
    // An index outside the list, negative ones included, returns false, so a loop may simply run
    // until GetByIndex fails.
    EXPECT_FALSE(list.GetByIndex(-1, value));
    list.Clear();
    EXPECT_EQ(list.GetSize(), 0);

    // A list made with a kind refuses elements of any other kind. The string "1" is not converted
    // to an integer.
    CqelAggr integers(static_cast<int>(CqelValueKind::integer));
    EXPECT_TRUE(integers.Add(1));
    EXPECT_FALSE(integers.Add("1"));
}

TEST_F(QelStepDataTest, APopulationWrittenAndReadBackIsTheSame)
{
    // Gathers what the file format must escape or carry over: an apostrophe, a backslash, Cyrillic
    // letters, two characters beyond 16 bits, a tab and a line feed. The reader refuses raw
    // control characters in strings, so these too must be written as escapes.
    const std::string tricky = "it's \\ «Ёлка» \U0001F600\U00010348 tab\there\nline";
    CqelInstance *options = store.CreateInstanceBN("g_global_options");
    CqelInstance *font = store.CreateInstanceBN("qel_font");
    store.PutAttrBN(font, "name", tricky);
    store.PutAttrBN(font, "height", -35);
    store.PutAttrBN(font, "font_size", 33);
    CqelAggr fonts;
    fonts.Add(font);
    CqelAggr groups;
    for (const char *group : {"z", "a", "м"})
        groups.Add(group);
    store.PutAttrBN(options, "default_font", fonts);
    store.PutAttrBN(options, "qel_group", groups);
    // An empty string is a value and must come back as one. The attribute page_high, which is
    // never put, must come back unset.
    store.PutAttrBN(options, "shema_name", "");
    // The lowest int is written as a difference because 2147483648 does not fit an int, and the
    // minus sign would be applied to it only afterwards.
    store.PutAttrBN(options, "max_eid", -2147483647 - 1);
    CqelInstance *first = store.CreateInstanceBN("g_composit");
    CqelInstance *second = store.CreateInstanceBN("g_composit");
    store.PutAttrBN(first, "ref_to", second); // a forward reference
    CqelAggr refs;
    refs.Add(first);
    refs.Add(second);
    store.PutAttrBN(second, "refs_from", refs);
    // A reference to itself, next to the forward reference above and a list that names both
    // instances: resolving may not depend on the target having been read already.
    store.PutAttrBN(second, "ref_to", second);
    CqelInstance *normal = store.CreateInstanceBN("g_normal");
    store.PutAttrBN(normal, "is_der_on", false);
    store.PutAttrBN(normal, "is_bound_on", true);
    store.PutAttrBN(normal, "start_rect", first);

    const std::string written = store.SaveToText("m.qelb");
    CqelStepData again;
    LoadShipped(again);
    ASSERT_TRUE(again.LoadFromText(written)) << again.LastError().Describe();
    EXPECT_EQ(again.SkippedCount(), 0u);
    EXPECT_EQ(Data(again.SaveToText("m.qelb")), Data(written));
    EXPECT_NE(written.find("FILE_NAME('m.qelb','"), std::string::npos);
    EXPECT_NE(written.find("FILE_SCHEMA(('EXPRESS_DATA_SHEMA'));"), std::string::npos);
    // U+1F600 less 10000 hex is F600, which splits into D83D and DE00; U+10348 gives D800 and DF48
    // in the same way. The two characters are neighbours, so both pairs share one escape run.
    EXPECT_NE(written.find("\\X2\\D83DDE00D800DF48\\X0\\"), std::string::npos) << "surrogate pairs";

    CqelAggr blocks;
    again.GetEntityExtentBN("g_block", blocks);
    ASSERT_EQ(blocks.GetSize(), 2);
    // The second store has handles of its own, so the two composits are identified by their place
    // in the extent, which follows the order of creation.
    CqelInstance *first_again = blocks[0].GetInstance();
    CqelInstance *second_again = blocks[1].GetInstance();
    CqelInstance *target = nullptr;
    EXPECT_TRUE(again.GetAttrBN(first_again, "ref_to", target));
    EXPECT_EQ(target, second_again);
    CqelAggr refs_again;
    ASSERT_TRUE(again.GetAttrBN(second_again, "refs_from", refs_again));
    ASSERT_EQ(refs_again.GetSize(), 2);
    EXPECT_EQ(refs_again[0].GetInstance(), first_again);
    EXPECT_EQ(refs_again[1].GetInstance(), second_again);
    CqelAggr options_extent;
    again.GetEntityExtentBN("g_global_options", options_extent);
    CqelInstance *options_again = options_extent[0].GetInstance();
    CqelAggr groups_again;
    ASSERT_TRUE(again.GetAttrBN(options_again, "qel_group", groups_again));
    EXPECT_EQ(groups_again, groups);
    std::string empty = "x";
    EXPECT_TRUE(again.GetAttrBN(options_again, "shema_name", empty));
    EXPECT_EQ(empty, "");
    int unset = 0;
    EXPECT_FALSE(again.GetAttrBN(options_again, "page_high", unset));
    int lowest = 0;
    EXPECT_TRUE(again.GetAttrBN(options_again, "max_eid", lowest));
    EXPECT_EQ(lowest, -2147483647 - 1);
    CqelAggr fonts_again;
    ASSERT_TRUE(again.GetAttrBN(options_again, "default_font", fonts_again));
    std::string name;
    EXPECT_TRUE(again.GetAttrBN(fonts_again[0].GetInstance(), "name", name));
    EXPECT_EQ(name, tricky);
    CqelAggr normals;
    again.GetEntityExtentBN("g_normal", normals);
    // Starts as true so that reading the stored false has to change it. The next get then has to
    // turn it back to true.
    bool flag = true;
    EXPECT_TRUE(again.GetAttrBN(normals[0].GetInstance(), "is_der_on", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(again.GetAttrBN(normals[0].GetInstance(), "is_bound_on", flag));
    EXPECT_TRUE(flag);
    // Instances are numbered in creation order.
    EXPECT_EQ(options_again->GetFileId(), 1u);
    EXPECT_EQ(first_again->GetFileId(), 3u);
}

TEST_F(QelStepDataTest, RealsLogicalsAndBinariesSurviveARoundTrip)
{
    // A dictionary of its own keeps the test to the four value kinds under test. The second store
    // must load the same text before it can read the file.
    CqelStepData custom;
    ASSERT_TRUE(custom.LoadDictionaryText("SCHEMA express_data_shema; ENTITY m; r : REAL; n : LIST OF NUMBER;"
                                          " l : LOGICAL; b : BINARY; END_ENTITY; END_SCHEMA;"));
    CqelInstance *m = custom.CreateInstanceBN("m");
    const double values[] = {0.1, -2.5e-300, 1e21, 3.0, 123456789.125};
    CqelAggr numbers;
    for (double v : values)
        numbers.Add(v);
    // An integer among reals: a NUMBER list takes both, and each element keeps its kind. In the
    // file 3.0 becomes "3." and this one "7", which lets the reader tell them apart.
    numbers.Add(7);
    EXPECT_TRUE(custom.PutAttrBN(m, "r", 0.1));
    EXPECT_TRUE(custom.PutAttrBN(m, "n", numbers));
    EXPECT_TRUE(custom.PutAttrBN(m, "l", CqelValue::Logical(LOGICAL_UNKNOWN)));
    EXPECT_TRUE(custom.PutAttrBN(m, "b", CqelValue::Binary("2F0")));
    // The first digit of a binary tells how many bits of the next digit are unused, so only 0 to 3
    // are possible: "2F0" is accepted and "4F" is not.
    EXPECT_FALSE(custom.PutAttrBN(m, "b", CqelValue::Binary("4F")));
    // Infinity, which an exchange file has no way to write, is refused on the put already. The
    // attribute keeps its 0.1, as the saved text below shows.
    EXPECT_FALSE(custom.PutAttrBN(m, "r", 1.0 / 0.0));
    const std::string text = custom.SaveToText();
    EXPECT_NE(text.find("#1=M(0.1,(0.1,-2.5E-300,1.E+21,3.,123456789.125,7),.U.,\"2F0\");"),
              std::string::npos)
        << text;
    CqelStepData again;
    ASSERT_TRUE(again.LoadDictionaryText("SCHEMA express_data_shema; ENTITY m; r : REAL; n : LIST OF NUMBER;"
                                         " l : LOGICAL; b : BINARY; END_ENTITY; END_SCHEMA;"));
    ASSERT_TRUE(again.LoadFromText(text)) << again.LastError().Describe();
    CqelAggr extent;
    again.GetEntityExtentBN("m", extent);
    CqelAggr numbers_again;
    ASSERT_TRUE(again.GetAttrBN(extent[0].GetInstance(), "n", numbers_again));
    // Compares the doubles exactly, with no tolerance: the decimal text must carry enough digits
    // to give back the same bits.
    EXPECT_EQ(numbers_again, numbers);
    CqelValue logical;
    ASSERT_TRUE(again.GetAttrBN(extent[0].GetInstance(), "l", logical));
    EXPECT_EQ(logical.GetLogical(), LOGICAL_UNKNOWN);
}

TEST_F(QelStepDataTest, LoadsTheDictionaryFromTheFolderElseBesideTheProgram)
{
    TemporaryFolder folder;
    // The schema has the same name as the shipped one but a single other type. Which types can be
    // created afterwards thus tells which of the two copies was loaded.
    WriteText(folder.File("Express_data_shema.exp"),
              "SCHEMA Express_data_shema; ENTITY only; END_ENTITY; END_SCHEMA;");
    CqelStepData custom;
    custom.SetDictionaryFolder(folder.Path());
    ASSERT_TRUE(custom.LoadDictionary("Express_data_shema")) << custom.LastError().Describe();
    EXPECT_NE(custom.CreateInstanceBN("only"), nullptr);
    EXPECT_EQ(custom.CreateInstanceBN("qel_point"), nullptr);

    // A folder without it: the copy beside the test program is found.
    CqelStepData fallback;
    fallback.SetDictionaryFolder(folder.File("nothing-here"));
    ASSERT_TRUE(fallback.LoadDictionary("Express_data_shema")) << fallback.LastError().Describe();
    EXPECT_NE(fallback.CreateInstanceBN("qel_point"), nullptr);

    CqelStepData missing;
    EXPECT_FALSE(missing.LoadDictionary("no_such_dictionary"));
    EXPECT_NE(missing.LastError().reason.find("не найден"), std::string::npos);

    WriteText(folder.File("broken.exp"), "SCHEMA b;\nENTITY x\nEND_SCHEMA;");
    // Created before the failing load, to show that the old types and instances survive it.
    CqelInstance *kept = custom.CreateInstanceBN("only");
    custom.SetDictionaryFolder(folder.Path());
    EXPECT_FALSE(custom.LoadDictionary("broken"));
    EXPECT_EQ(custom.LastError().line, 3);
    EXPECT_TRUE(custom.IsKindOfBN(kept, "only")) << "a failed load keeps the dictionary and population";
}

TEST_F(QelStepDataTest, SavesAndLoadsFiles)
{
    TemporaryFolder folder;
    Point(5, 6);
    const std::string path = folder.File("модель.qelb");
    ASSERT_TRUE(store.SaveToFile(path)) << store.LastError().Describe();
    CqelStepData again;
    LoadShipped(again);
    ASSERT_TRUE(again.LoadFromFile(path, false, true)) << again.LastError().Describe();
    EXPECT_EQ(again.GetInstanceCount(), 1u);
    // The header holds the bare file name without its folder, with the six Cyrillic letters
    // written as one run of 16-bit codes.
    EXPECT_NE(ReadText(path).find("FILE_NAME('\\X2\\043C043E04340435043B044C\\X0\\.qelb'"),
              std::string::npos);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // A file that cannot be opened fails the load before anything is replaced, so the one instance
    // read earlier is still there.
    EXPECT_FALSE(again.LoadFromFile(folder.File("missing.qelb")));
    EXPECT_NE(again.LastError().reason.find("открыть"), std::string::npos);
    EXPECT_EQ(again.GetInstanceCount(), 1u);
    EXPECT_FALSE(store.SaveToFile(folder.File("no/such/folder/x.qelb")));
    EXPECT_FALSE(store.LastError().reason.empty());
    // The path of an existing folder is refused as a target too.
    EXPECT_FALSE(store.SaveToFile(folder.Path()));
}

TEST_F(QelStepDataTest, FilesSmallAndLargeAreReadWhole)
{
    // Up to several MiB, where the read buffer takes huge pages.
    TemporaryFolder folder;
    const std::string path = folder.File("points.qelb");
    std::size_t made = 0;
    // The points add up over the rounds, since made keeps its value: 0, then 1, then 149,999 more.
    // A line takes up to 35 bytes, so the last file has about 5 million bytes. The file without
    // instances checks that an empty data section loads as well.
    for (const std::size_t count : {0u, 1u, 150'000u}) {
        SCOPED_TRACE(count);
        for (; made < count; ++made)
            Point(static_cast<int>(made), -static_cast<int>(made));
        ASSERT_TRUE(store.SaveToFile(path)) << store.LastError().Describe();
        CqelStepData again;
        LoadShipped(again);
        ASSERT_TRUE(again.LoadFromFile(path)) << again.LastError().Describe();
        EXPECT_EQ(again.GetInstanceCount(), count);
        const std::string text = ReadText(path);
        EXPECT_EQ(Data(again.SaveToText("points.qelb")), Data(text));
    }
}

TEST_F(QelStepDataTest, SavingThroughALinkReplacesTheFileItPointsTo)
{
    TemporaryFolder folder;
    const std::string real = folder.File("real.qelb");
    const std::string link = folder.File("link.qelb");
    WriteText(real, "old");
    // Sets a mode that can be recognised afterwards. The save must keep the target's permissions
    // and not give the file those of a newly created one.
    chmod(real.c_str(), 0640);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    Point(1, 2);
    ASSERT_TRUE(store.SaveToFile(link)) << store.LastError().Describe();
    // Replacing the path as given would turn the link into a plain file and leave the real one at
    // "old". Both are checked: the link is still a link, and the new text is in its target.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(ReadText(real).find("#1=QEL_POINT(1,2);"), std::string::npos);
    struct stat info;
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(QelStepDataTest, AFailedSaveLeavesThePreviousFileWhole)
{
    TemporaryFolder folder;
    const std::string path = folder.File("keep.qelb");
    WriteText(path, "the previous file");
    // Each line takes at least 19 bytes, so the file exceeds 380,000 bytes, far beyond the limit
    // of 4096 set below. The save is therefore sure to break off.
    for (int i = 0; i < 20000; ++i)
        Point(i, -i);
    // A file size limit makes the writes fail part way, as a full disk does.
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    small.rlim_cur = 4096;
    // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with an error instead, and that is the path to test.
    auto *old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that limit and handler are restored before anything
    // else writes a file. Only the soft limit was lowered, so it may be raised again without
    // privileges.
    const bool saved = store.SaveToFile(path);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(store.LastError().reason.empty());
    EXPECT_EQ(ReadText(path), "the previous file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "no temporary left";
    // The same store saves once the limit is gone, so the failed attempt has left the population
    // usable.
    EXPECT_TRUE(store.SaveToFile(path)) << store.LastError().Describe();
}

TEST_F(QelStepDataTest, HandlesOfAReplacedPopulationAreRefusedSafely)
{
    // A document purges its trash after the open has loaded the dictionary
    // again: the trash still holds handles of the population before.
    CqelInstance *point = Point(1, 2);
    CqelInstance *line = store.CreateInstanceBN("g_normal");
    ASSERT_TRUE(store.LoadDictionaryText(ShippedDictionary()));
    // Old handles can still be asked after the reload. They count as deleted and have an empty
    // type name, and every call on them returns false, as does IsKindOfBN for a type the instance
    // used to have.
    EXPECT_TRUE(point->IsDeleted());
    EXPECT_EQ(point->GetTypeName(), "");
    EXPECT_FALSE(store.DeleteInstance(point));
    int x = 0;
    EXPECT_FALSE(store.GetAttrBN(point, "x", x));
    EXPECT_FALSE(store.PutAttrBN(point, "x", 3));
    EXPECT_FALSE(store.IsKindOfBN(line, "g_connector"));
    CqelInstance *fresh = store.CreateInstanceBN("g_normal");
    // An old handle is refused as a value too, although its target type would have fitted the
    // attribute.
    EXPECT_FALSE(store.PutAttrBN(fresh, "label_offset", point));

    ASSERT_TRUE(store.LoadFromText(ExchangeFile("#1=QEL_POINT(5,6);\n")));
    // Loading a text replaces the population in the same way as loading a dictionary, so the
    // handle made between the two loads is now out of date as well.
    EXPECT_TRUE(fresh->IsDeleted());
    EXPECT_FALSE(store.DeleteInstance(fresh));
    EXPECT_EQ(store.GetInstanceCount(), 1u);
}

TEST_F(QelStepDataTest, AnArrayOfOptionalKeepsItsEmptyPlaces)
{
    const char *schema = "SCHEMA express_data_shema; ENTITY m; a : ARRAY [1:3] OF OPTIONAL INTEGER;"
                         " l : LIST OF INTEGER; END_ENTITY; END_SCHEMA;";
    CqelStepData custom;
    ASSERT_TRUE(custom.LoadDictionaryText(schema));
    CqelInstance *m = custom.CreateInstanceBN("m");
    CqelAggr places;
    places.Add(1);
    // AddUnset is the explicit way to leave a place empty; a plain Add of an unset value is
    // refused.
    places.AddUnset();
    places.Add(3);
    EXPECT_TRUE(custom.PutAttrBN(m, "a", places));
    EXPECT_FALSE(custom.PutAttrBN(m, "l", places)) << "a list without OPTIONAL has no empty places";
    CqelAggr two;
    two.Add(1);
    two.Add(2);
    EXPECT_FALSE(custom.PutAttrBN(m, "a", two)) << "an ARRAY [1:3] has three places";
    const std::string text = custom.SaveToText();
    // An empty place is written as $ inside the list. The $ after it stands for the whole second
    // attribute, which stayed unset because its put was refused.
    EXPECT_NE(text.find("#1=M((1,$,3),$);"), std::string::npos) << text;
    CqelStepData again;
    ASSERT_TRUE(again.LoadDictionaryText(schema));
    ASSERT_TRUE(again.LoadFromText(text)) << again.LastError().Describe();
    CqelAggr extent;
    again.GetEntityExtentBN("m", extent);
    CqelAggr read;
    ASSERT_TRUE(again.GetAttrBN(extent[0].GetInstance(), "a", read));
    EXPECT_EQ(read, places);
}

TEST_F(QelStepDataTest, ACanonicalFileIsWrittenBackByteForByte)
{
    // The text must already be in the form the writer uses: instances numbered 1 to 8 in file
    // order, no spaces, upper-case hex digits and only non-ASCII characters in escapes. It also
    // holds forward references, #6 and #7 referring to each other, the ends of the 32-bit and
    // 64-bit ranges, and both () and $, which must stay distinct.
    const std::string data =
        "#1=G_GLOBAL_OPTIONS(210,297,2,2,21,'It''s \\\\ \\X2\\041F0440\\X0\\!',0,'/opt/vorlin',(#2),('a','',"
        "'\\X2\\0401D83DDE00\\X0\\'),(1,1,3,1),(-2147483648,9223372036854775807,0,0),(0,0,0,0),(#3));\n"
        "#2=QEL_FONT('Arial',-35,400,0,204,33);\n"
        "#3=G_COMPLEX_TYPE(7,('A','B'));\n"
        "#4=G_ENTITY(#5,#5,(0,16777215),'E','','','','',20,0,0,1);\n"
        "#5=QEL_POINT(80,-80);\n"
        "#6=G_COMPOSIT(#5,#5,(),$,(#7,#6));\n"
        "#7=G_COMPOSIT(#5,#5,(),#6,$);\n"
        "#8=G_NORMAL((#5,#5),(0,0),#4,#7,'n','','',21,0,0,0,0,.T.,'x>0',1,0,0,0,#5,.F.,3);\n";
    ASSERT_TRUE(store.LoadFromText(ExchangeFile(data))) << store.LastError().Describe();
    const std::string written = store.SaveToText("g.qelb");
    EXPECT_EQ(Data(written), "\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n");
    // Compares the header only up to FILE_NAME, because that entry holds the name and time of the
    // save.
    EXPECT_EQ(written.substr(0, written.find("FILE_NAME(")),
              "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('Vorlin++ diagram'),'2;1');\n");
}
