#include "import/ImportedSchema.h"
#include "import/LayoutFaults.h"
#include "import/RoundTrip.h"
#include "import/TextExtent.h"

#include "export/ExpressWriter.h"
#include "import/ExpressParser.h"
#include "support/TemporaryFolder.h"
#include "symbols/Composit.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

namespace {

using ::testing::IsEmpty;

// A tree of entities three levels deep, four subtypes of the root (a ONEOF)
// and two of each of those, every entity with a STRING, a defined type and
// a link to a cousin: more than one page holds.
std::string Forest()
{
    std::string text = "SCHEMA forest;\nTYPE code = INTEGER;\nEND_TYPE;\n";
    std::vector<std::string> names{"root"};
    for (int i = 0; i < 4; ++i) {
        names.push_back("branch_" + std::to_string(i));
        for (int j = 0; j < 2; ++j)
            names.push_back("leaf_" + std::to_string(i) + "_" + std::to_string(j));
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string &name = names[k];
        text += "ENTITY " + name;
        if (name == "root")
            text += " SUPERTYPE OF (ONEOF (branch_0, branch_1, branch_2, branch_3))";
        else if (name.rfind("branch_", 0) == 0)
            text += " SUBTYPE OF (root)";
        else
            text += " SUBTYPE OF (branch_" + name.substr(5, 1) + ")";
        text += ";\n  title : STRING;\n  number : OPTIONAL code;\n  cousin : SET [1:?] OF " +
                names[(k * 7 + 3) % names.size()] + ";\nEND_ENTITY;\n";
    }
    return text + "END_SCHEMA;\n";
}

// One ONEOF of many subtypes, each with attributes of its own: the tree
// stays together, so no single page holds it.
std::string WideOneof(int subtypes)
{
    std::string text = "SCHEMA wide;\nTYPE label = STRING;\nEND_TYPE;\nENTITY whole SUPERTYPE OF (ONEOF (";
    for (int i = 0; i < subtypes; ++i)
        text += (i ? ", part_" : "part_") + std::to_string(i);
    text += "));\n  name : label;\nEND_ENTITY;\n";
    for (int i = 0; i < subtypes; ++i)
        text += "ENTITY part_" + std::to_string(i) +
                " SUBTYPE OF (whole);\n  size : REAL;\n  caption : label;\n" + "  next : OPTIONAL part_" +
                std::to_string((i + 5) % subtypes) + ";\nEND_ENTITY;\n";
    return text + "END_SCHEMA;\n";
}

// A document as a save and an open give it back.
struct Reopened
{
    explicit Reopened(CVorlinDoc &original)
    {
        doc.view = &view;
        const std::string path = folder.File("saved.qelb");
        opened = original.OnSaveDocument(path) && doc.OnOpenDocument(path);
    }

    TemporaryFolder folder;
    CVorlinDoc doc;
    CVorlinView view{&doc};
    bool opened = false;
};

void ExpectLaidOut(const CVorlinDoc &doc)
{
    const LayoutFaults faults(doc);
    EXPECT_THAT(faults.overlaps, IsEmpty());
    EXPECT_THAT(faults.across_pages, IsEmpty());
    EXPECT_THAT(faults.slanted, IsEmpty());
    EXPECT_THAT(faults.lines_across_pages, IsEmpty());
    EXPECT_THAT(faults.through_boxes, IsEmpty());
    EXPECT_THAT(faults.subtypes_above, IsEmpty());
    EXPECT_THAT(faults.labels_on_boxes, IsEmpty());
    EXPECT_THAT(faults.labels_on_lines, IsEmpty());
    EXPECT_THAT(faults.labels_on_labels, IsEmpty());
}

void ExpectRoundTrip(const std::string &text, const CVorlinDoc &doc)
{
    const ExpressParser::Result original = ExpressParser::Parse(text);
    const ExpressParser::Result exported = ExpressParser::Parse(ExpressWriter::Write(doc));
    ASSERT_FALSE(exported.error) << exported.error->Message();
    EXPECT_EQ(HeldByDiagram(exported.schemas[0], false), HeldByDiagram(original.schemas[0], true));
}

TEST(ImportLayout, TheLibraryLiesOnOnePageWithNothingInTheWay)
{
    ImportedSchema imported(ImportData("library.exp"));
    ASSERT_TRUE(imported.result.done);
    ExpectLaidOut(imported.doc);
    ExpectRoundTrip(ImportData("library.exp"), imported.doc);
}

TEST(ImportLayout, ALargerSchemaSpreadsOverPagesJoinedByPageReferences)
{
    ImportedSchema imported(Forest());
    ASSERT_TRUE(imported.result.done) << imported.result.error;
    const ImportReport &report = imported.result.report;
    EXPECT_GT(report.pages, 1);
    EXPECT_GT(report.page_references, 0);
    ExpectLaidOut(imported.doc);
    int arriving = 0;
    for (const CBaseRect *box : imported.doc.boxes) {
        if (box->kind != 'm')
            continue;
        const auto &reference = static_cast<const CComposit &>(*box);
        ASSERT_EQ(reference.attached_lines.GetSize(), 1);
        if (reference.is_target) {
            EXPECT_TRUE(imported.doc.ref_targets.Contains(&reference));
            // The continued line stays on the target's page.
            EXPECT_EQ(reference.attached_lines[0]->end_rect->PageNumber(), reference.PageNumber());
            continue;
        }
        ++arriving;
        ASSERT_NE(reference.ref_to, nullptr);
        EXPECT_TRUE(reference.ref_to->refs_from.Contains(&reference));
        EXPECT_NE(reference.ref_to->PageNumber(), reference.PageNumber());
        EXPECT_EQ(reference.attached_lines[0]->start_rect->PageNumber(), reference.PageNumber());
    }
    EXPECT_GE(arriving, report.page_references);
    ExpectRoundTrip(Forest(), imported.doc);
}

// A ONEOF tree no page holds goes on to other pages through page references,
// its bus on its supertype's page; the export still names every subtype.
TEST(ImportLayout, ATreeNoPageHoldsGoesOnThroughPageReferences)
{
    for (int subtypes : {12, 30}) {
        SCOPED_TRACE(subtypes);
        ImportedSchema imported(WideOneof(subtypes));
        ASSERT_TRUE(imported.result.done) << imported.result.error;
        ExpectLaidOut(imported.doc);
        ExpectRoundTrip(WideOneof(subtypes), imported.doc);
        int branches_through_references = 0;
        for (const CConnector *line : imported.doc.lines)
            if (line->kind == 'I' && static_cast<const CInherit *>(line)->parent != nullptr &&
                line->end_rect->kind == 'm')
                ++branches_through_references;
        if (subtypes == 30) {
            EXPECT_GT(branches_through_references, 0);
        }
    }
}

// Drawings no page holds as dot would stack them: a SELECT of many items
// with long names, an entity with many attributes to other entities, each
// item also a subtype of a tree and so on a page of its own. Every line
// stays on one page; the other pages are reached through page references.
TEST(ImportLayout, ADrawingLargerThanAPageKeepsEveryLineOnItsPage)
{
    const auto schema = [](bool select, int items) {
        std::string text = "SCHEMA big;\nENTITY root;\nEND_ENTITY;\n";
        std::string names;
        for (int i = 0; i < items; ++i) {
            const std::string name = "rather_long_item_name_number_" + std::to_string(i);
            names += (i ? ", " : "") + name;
            text += "ENTITY " + name + " SUBTYPE OF (root);\n  size : REAL;\nEND_ENTITY;\n";
        }
        if (select) {
            text += "TYPE choice = SELECT (" + names + ");\nEND_TYPE;\n";
        } else {
            text += "ENTITY holder;\n";
            for (int i = 0; i < items; ++i)
                text += "  part_" + std::to_string(i) + " : rather_long_item_name_number_" +
                        std::to_string(i) + ";\n";
            text += "END_ENTITY;\n";
        }
        return text + "END_SCHEMA;\n";
    };
    for (const auto &[select, items] : {std::pair(true, 48), std::pair(false, 30)}) {
        SCOPED_TRACE(select ? "select" : "entity");
        ImportedSchema imported(schema(select, items));
        ASSERT_TRUE(imported.result.done) << imported.result.error;
        ExpectLaidOut(imported.doc);
        EXPECT_GT(imported.result.report.page_references, items);
        ExpectRoundTrip(schema(select, items), imported.doc);
    }
}

// Subtypes, declared first, that refer back to their supertypes near and
// far, directly or through another entity: the attribute lines close
// cycles with the inheritance.
TEST(ImportLayout, SubtypesStandBelowTheSupertypesTheyReferTo)
{
    const std::string text = "SCHEMA shapes;\n"
                             "ENTITY closed SUBTYPE OF (profile);\n  outer : curve;\nEND_ENTITY;\n"
                             "ENTITY curve;\n  length : REAL;\n  owner : OPTIONAL profile;\nEND_ENTITY;\n"
                             "ENTITY derived SUBTYPE OF (profile);\n  parent : profile;\n"
                             "  operator : curve;\nEND_ENTITY;\n"
                             "ENTITY profile SUPERTYPE OF (ONEOF (closed, derived, sized));\n"
                             "  name : STRING;\nEND_ENTITY;\n"
                             "ENTITY sized SUBTYPE OF (profile);\n  position : curve;\nEND_ENTITY;\n"
                             "ENTITY grid SUBTYPE OF (local);\n  base : placement;\n  "
                             "cells : SET [1:?] OF local;\nEND_ENTITY;\n"
                             "ENTITY local SUBTYPE OF (placement);\n  origin : placement;\nEND_ENTITY;\n"
                             "ENTITY placement;\n  relative_to : OPTIONAL placement;\nEND_ENTITY;\n"
                             "END_SCHEMA;\n";
    ImportedSchema imported(text);
    ASSERT_TRUE(imported.result.done) << imported.result.error;
    ExpectLaidOut(imported.doc);
    ExpectRoundTrip(text, imported.doc);
}

// How far a line's label lies from the nearest piece of a line.
int LabelDistance(const CNormal &owner, const CConnector &line)
{
    const CPoint at{owner.points[0].x + owner.label_offset.x, owner.points[0].y + owner.label_offset.y};
    const CSize size = EstimatedTextExtent(owner.LabelText());
    int distance = std::numeric_limits<int>::max();
    for (std::size_t k = 0; k + 1 < line.points.size(); ++k) {
        const CPoint p = line.points[k];
        const CPoint q = line.points[k + 1];
        distance = std::min(
            distance, std::max({0, std::min(p.x, q.x) - at.x - size.cx, at.x - std::max(p.x, q.x)}) +
                          std::max({0, std::min(p.y, q.y) - at.y - size.cy, at.y - std::max(p.y, q.y)}));
    }
    return distance;
}

bool Cross(const CConnector &a, const CConnector &b)
{
    for (std::size_t i = 0; i + 1 < a.points.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.points.size(); ++j) {
            const CPoint p = a.points[i], q = a.points[i + 1], r = b.points[j], t = b.points[j + 1];
            if (std::min(p.x, q.x) <= std::max(r.x, t.x) && std::min(r.x, t.x) <= std::max(p.x, q.x) &&
                std::min(p.y, q.y) <= std::max(r.y, t.y) && std::min(r.y, t.y) <= std::max(p.y, q.y))
                return true;
        }
    return false;
}

// Attributes of one entity to the same type run side by side: they fan out
// as a comb, each label nearer its own line than any other, no two of the
// lines meeting. Beside a box that nothing stands beside they come into its
// sides; a simple type beside the defined type makes them come from above.
TEST(ImportLayout, LabelsOfLinesSideBySideStayClearAndNearTheirLines)
{
    const std::vector<const char *> names{"street",  "town", "region",           "postal_code",
                                          "country", "box",  "internal_location"};
    const auto address = [&](std::size_t count) {
        std::string text = "SCHEMA post;\nTYPE label = STRING;\nEND_TYPE;\nENTITY address;\n";
        for (std::size_t i = 0; i < count; ++i)
            text += std::string("  ") + names[i] + " : OPTIONAL label;\n";
        return text + "  lines : LIST [1:?] OF label;\nEND_ENTITY;\nEND_SCHEMA;\n";
    };
    const struct
    {
        std::string text;
        std::string type;
        std::size_t lines;
        bool into_sides;
    } cases[] = {
        {address(3), "label", 4, false},
        {address(7), "label", 8, false},
        {"SCHEMA curves;\nENTITY spline;\n  weights_data : LIST [2:?] OF REAL;\n"
         "  weights : ARRAY [0:3] OF REAL;\nEND_ENTITY;\nEND_SCHEMA;\n",
         "REAL", 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ImportedSchema imported(c.text);
        ASSERT_TRUE(imported.result.done) << imported.result.error;
        ExpectLaidOut(imported.doc);
        EXPECT_THAT(LayoutFaults(imported.doc).lines_on_lines, IsEmpty());
        std::vector<const CNormal *> bundle;
        for (const CConnector *line : imported.doc.lines)
            if (line->kind == 'N' && line->end_rect->name == c.type)
                bundle.push_back(static_cast<const CNormal *>(line));
        ASSERT_EQ(bundle.size(), c.lines);
        for (const CNormal *line : bundle) {
            EXPECT_LE(LabelDistance(*line, *line), 300) << line->LabelText();
            const CPoint end = line->points.back();
            const CBaseRect &box = *line->end_rect;
            EXPECT_EQ(end.x == box.Left() || end.x == box.Right(), c.into_sides) << line->LabelText();
            for (const CNormal *other : bundle) {
                if (other == line)
                    continue;
                EXPECT_LT(LabelDistance(*line, *line), LabelDistance(*line, *other))
                    << line->LabelText() << " nearer " << other->LabelText();
                EXPECT_FALSE(Cross(*line, *other)) << line->LabelText() << " meets " << other->LabelText();
            }
        }
        ExpectRoundTrip(c.text, imported.doc);
    }
}

// A type that entities on many pages refer to: its target sides, each
// about a page wide, show their pages in order and within the box, and
// keep that order and their numbers through a save and an open.
TEST(ImportLayout, ATypeUsedFromManyPagesListsThemInOrderWithinItsTargets)
{
    std::string text = "SCHEMA many;\nTYPE label = STRING;\nEND_TYPE;\n";
    for (int i = 0; i < 60; ++i) {
        const std::string name = "thing_" + std::to_string(i);
        text += "ENTITY " + name + ";\n  caption : label;\n  note : OPTIONAL label;\n  next : thing_" +
                std::to_string((i + 1) % 60) + ";\n  size : REAL;\n  count : INTEGER;\n  code : STRING;\n" +
                "  flag : BOOLEAN;\nEND_ENTITY;\n";
    }
    text += "END_SCHEMA;\n";
    ImportedSchema imported(text);
    ASSERT_TRUE(imported.result.done) << imported.result.error;
    ExpectLaidOut(imported.doc);
    const auto targets_of_label = [](const CVorlinDoc &doc) {
        std::vector<const CComposit *> targets;
        for (const CBaseRect *target : doc.ref_targets)
            if (target->attached_lines[0]->end_rect->name == "label")
                targets.push_back(static_cast<const CComposit *>(target));
        return targets;
    };
    const std::vector<const CComposit *> targets = targets_of_label(imported.doc);
    ASSERT_GT(targets.size(), 1u) << "more arriving pages than one target's line holds";
    int arriving = 0;
    for (const CComposit *target : targets) {
        EXPECT_LE(EstimatedTextExtent(target->Text()).cx, target->size.cx - 4) << target->Text();
        std::vector<int> pages;
        for (const CComposit *source : target->refs_from)
            pages.push_back(source->PageNumber());
        EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end())) << target->Text();
        arriving += target->refs_from.GetSize();
    }
    EXPECT_GE(arriving, 100);

    const Reopened reopened(imported.doc);
    ASSERT_TRUE(reopened.opened);
    // Every page reference reads the same after the open.
    const auto texts = [](const CVorlinDoc &doc) {
        std::vector<std::string> all;
        for (const CBaseRect *box : doc.boxes)
            if (box->kind == 'm')
                all.push_back(static_cast<const CComposit *>(box)->Text());
        return all;
    };
    const std::vector<std::string> before = texts(imported.doc);
    const std::vector<std::string> after = texts(reopened.doc);
    EXPECT_EQ(after, before);
}

TEST(ImportLayout, TheSavedDiagramOpensWithTheSameSchema)
{
    ImportedSchema imported(Forest());
    ASSERT_TRUE(imported.result.done);
    const Reopened reopened(imported.doc);
    ASSERT_TRUE(reopened.opened);
    EXPECT_EQ(ExpressWriter::Write(reopened.doc), ExpressWriter::Write(imported.doc));
}

// The public schemas beside the repository (or where VORLIN_SCHEMAS says),
// where they are: every one
// imports, re-imports from its own export to the same schema, and says
// how its pages came out.
TEST(SharedSchemas, ImportAndComeBackFromTheirExport)
{
    const char *given = std::getenv("VORLIN_SCHEMAS");
    const std::filesystem::path folder =
        given ? std::filesystem::path(given)
              : std::filesystem::path(VORLIN_SOURCE_DIR) / ".." / "shared" / "schemas";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no " << folder;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".exp")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ImportedSchema imported(text);
        ASSERT_TRUE(imported.result.done) << imported.result.error;
        ExpectRoundTrip(text, imported.doc);
        const LayoutFaults faults(imported.doc);
        EXPECT_THAT(faults.overlaps, IsEmpty());
        EXPECT_THAT(faults.slanted, IsEmpty());
        std::cout << entry.path().filename().string() << ": " << imported.result.report.Summary()
                  << " Left out: " << imported.result.report.left_out.size()
                  << "; boxes across a page edge: " << faults.across_pages.size()
                  << "; lines across a page edge: " << faults.lines_across_pages.size()
                  << "; lines through boxes: " << faults.through_boxes.size()
                  << "; subtypes above their supertype: " << faults.subtypes_above.size()
                  << "; labels on boxes: " << faults.labels_on_boxes.size()
                  << "; on lines: " << faults.labels_on_lines.size()
                  << "; on labels: " << faults.labels_on_labels.size()
                  << "; lines over lines: " << faults.lines_on_lines.size() << "\n";
    }
}

} // namespace
