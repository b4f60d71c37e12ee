/*
 * Imports EXPRESS text into a diagram document and checks the boxes, the lines and the report that
 * come out. Tests on the library fixture read library.exp afresh through ImportedSchema and look
 * boxes up by name, then follow attribute lines and subtype entries through SchemaGraph. The
 * failure and choice tests pass in their own text or a schema name to see when a document is
 * changed. The parameterised cases feed in declarations that are left out, then write the drawing
 * back to EXPRESS and parse it again.
 */
#include "import/ImportedSchema.h"

#include "export/ExpressWriter.h"
#include "export/SchemaGraph.h"
#include "import/ExpressParser.h"
#include "symbols/Construct.h"
#include "symbols/Entity.h"
#include "symbols/Inherit.h"
#include "symbols/Normal.h"
#include "symbols/Simple.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Simple types and page references are passed over, because their names do not identify a
// declaration: several boxes may be called STRING.
CBaseRect *Box(CVorlinDoc &doc, const std::string &name)
{
    for (CBaseRect *box : doc.boxes)
        if (box->name == name && box->kind != 's' && box->kind != 'm')
            return box;
    ADD_FAILURE() << "no box " << name;
    return nullptr;
}

// The cast is unchecked, so the name must be that of an entity in the document, not of a defined
// or constructed type.
CEntity &EntityBox(CVorlinDoc &doc, const std::string &name)
{
    return static_cast<CEntity &>(*Box(doc, name));
}

// The attribute lines of an entity by position; their end followed over page references.
std::vector<const CNormal *> Attributes(const CEntity &entity)
{
    std::vector<const CNormal *> lines;
    for (const SchemaGraph::Positioned &entry : SchemaGraph::AttributesByPosition(entity))
        lines.push_back(SchemaGraph::AsNormal(entry.line));
    return lines;
}

// An end without a type name reads as NONE, so a comparison fails with readable text instead of an
// exception.
std::string EndName(const CNormal &line)
{
    return SchemaGraph::TypeName(line.end_rect).value_or("NONE");
}

class LibraryDiagram : public ::testing::Test
{
protected:
    LibraryDiagram() : imported(ImportData("library.exp")) {}
    // A fatal failure here keeps the test body from running, so the bodies can rely on a finished
    // import.
    void SetUp() override { ASSERT_TRUE(imported.result.done) << imported.result.error; }
    CVorlinDoc &doc = imported.doc;
    ImportedSchema imported;
};

TEST_F(LibraryDiagram, DrawsEveryDeclarationInItsOrderWithIdentifiers)
{
    std::vector<std::string> names;
    // Simple types also stand in the list, one for each user, so only entities (a), defined types
    // (d) and constructed types (c) are compared.
    for (const CBaseRect *box : doc.boxes)
        if (box->kind == 'a' || box->kind == 'd' || box->kind == 'c')
            names.push_back(std::string(1, box->kind) + " " + box->name);
    EXPECT_THAT(names, ElementsAre("d label", "d weight", "d shelf_code", "c genre", "c holder", "a item",
                                   "a book", "a disc", "a periodical", "a person", "a library", "a loan"));
    EXPECT_EQ(doc.shema_name, "library_schema");
    EXPECT_EQ(EntityBox(doc, "item").id, 20);
    EXPECT_EQ(EntityBox(doc, "book").id, 21);
    EXPECT_TRUE(EntityBox(doc, "item").abstract);
    EXPECT_FALSE(EntityBox(doc, "book").abstract);
    EXPECT_EQ(static_cast<CConstruct *>(Box(doc, "genre"))->enum_list,
              (std::vector<std::string>{"fiction", "science", "history"}));
    EXPECT_EQ(SchemaGraph::SelectItems(*static_cast<CConstruct *>(Box(doc, "holder"))),
              (std::vector<std::string>{"person", "library"}));
    // The four counts add up to the twelve names above: 7 + 3 + 1 + 1.
    const ImportReport &report = imported.result.report;
    EXPECT_EQ(report.entities, 7);
    EXPECT_EQ(report.defined_types, 3);
    EXPECT_EQ(report.selects, 1);
    EXPECT_EQ(report.enumerations, 1);
}

TEST_F(LibraryDiagram, AttributeLinesCarryTheirKindBoundsAndPositions)
{
    const CEntity &item = EntityBox(doc, "item");
    const std::vector<const CNormal *> lines = Attributes(item);
    // Fatal, because the checks below index up to lines[5].
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(item.normal_max, 6);
    std::vector<std::string> labels;
    for (const CNormal *line : lines)
        labels.push_back(line->LabelText() + " -> " + EndName(*line));
    // The line for pages shows only the outer level of its nested aggregate, L[0:?], and ends at
    // the innermost type; the inner level goes to the report.
    EXPECT_THAT(labels, ElementsAre("title -> label", "weight_kg -> weight", "codes A[1:3] -> shelf_code",
                                    "pages L[0:?] -> INTEGER", "owner -> holder", "(DER) heavy -> BOOLEAN"));
    EXPECT_TRUE(lines[1]->optional_rel);
    EXPECT_FALSE(lines[0]->optional_rel);
    // OPTIONAL inside the array concerns its elements and is kept apart from optional_rel, which
    // concerns the attribute itself.
    EXPECT_TRUE(lines[2]->aggr_opt);
    EXPECT_TRUE(lines[2]->unique);
    EXPECT_EQ(lines[5]->der_string, "weight_kg > 2.0");
    // Identifiers follow the entities' own, in declaration order.
    EXPECT_LT(lines[0]->id, lines[5]->id);
    EXPECT_GT(lines[0]->id, EntityBox(doc, "loan").id);
    EXPECT_THAT(item.attr_names, ElementsAre("title", "weight_kg", "codes", "pages", "owner", "heavy"));
}

TEST_F(LibraryDiagram, EachUserOfASimpleTypeHasItsOwnBox)
{
    const std::vector<const CNormal *> book = Attributes(EntityBox(doc, "book"));
    ASSERT_EQ(book.size(), 3u);
    // Pointers are compared here, since two separate boxes could carry the same name.
    EXPECT_EQ(book[0]->end_rect, book[1]->end_rect) << "isbn and shelf share book's STRING";
    EXPECT_EQ(book[0]->end_rect->kind, 's');
    const std::vector<const CNormal *> person = Attributes(EntityBox(doc, "person"));
    ASSERT_EQ(person.size(), 1u) << "nick's type comes from another schema";
    EXPECT_NE(person[0]->end_rect, book[0]->end_rect);
    EXPECT_EQ(person[0]->end_rect->name, "STRING");
}

TEST_F(LibraryDiagram, OneofBecomesATreeAndOtherSubtypesPlainLines)
{
    const CEntity &item = EntityBox(doc, "item");
    std::vector<std::string> subtypes;
    // A ONEOF entry holds its first subtype in name and the others in branches, so the tree over
    // book and disc becomes "ONEOF book,disc".
    for (const SchemaGraph::SubtypeEntry &entry : SchemaGraph::SupertypeClause(item)) {
        std::string text = entry.oneof ? "ONEOF " : "";
        text += entry.name;
        for (const std::string &branch : entry.branches)
            text += "," + branch;
        subtypes.push_back(text);
    }
    ASSERT_EQ(subtypes.size(), 2u);
    EXPECT_THAT(subtypes, Contains("periodical"));
    // Neither the order of the two entries nor that of the branches matters here, which gives four
    // accepted forms.
    EXPECT_TRUE(subtypes[0] == "ONEOF book,disc" || subtypes[0] == "ONEOF disc,book" ||
                subtypes[1] == "ONEOF book,disc" || subtypes[1] == "ONEOF disc,book")
        << subtypes[0] << " " << subtypes[1];
    EXPECT_EQ(EntityBox(doc, "book").inherit_max, 1);
    // The two branches of the tree and the plain line to periodical make three.
    EXPECT_EQ(imported.result.report.inheritances, 3);
}

TEST_F(LibraryDiagram, ReportsWhatTheDiagramCannotHoldWithItsLine)
{
    const std::vector<std::string> &left_out = imported.result.report.left_out;
    const std::vector<std::string> expected = {
        "строка 3: USE FROM support_schema: имена из другой схемы",
        "строка 10: TYPE label: ширина (80) FIXED простого типа",
        "строка 32: item.pages: внутренние уровни вложенного агрегата",
        "строка 37: INVERSE item.loans: обратный атрибут",
        "строка 61: person.nick: тип address не объявлен в схеме",
        "строка 74: FUNCTION total",
    };
    for (const std::string &line : expected)
        EXPECT_THAT(left_out, Contains(line));
    EXPECT_TRUE(
        std::is_sorted(left_out.begin(), left_out.end(), [](const std::string &a, const std::string &b) {
            // The number after the first space is compared as an integer, since as text "10" would
            // sort before "3". Entries of the same line may stand in either order.
            return std::stoi(a.substr(a.find(' ') + 1)) < std::stoi(b.substr(b.find(' ') + 1));
        }));
    EXPECT_THAT(imported.result.report.Summary(), HasSubstr("Сущностей: 7"));
}

TEST(ImportFailure, ASyntaxErrorLeavesTheDocumentAsItWas)
{
    ImportedSchema imported("SCHEMA s;\nENTITY a;\n x INTEGER;\nEND_ENTITY;\nEND_SCHEMA;\n");
    EXPECT_FALSE(imported.result.done);
    // In " x INTEGER;" the blank is column 1 and x column 2, so the unexpected word starts at
    // column 4.
    EXPECT_EQ(imported.result.error, "строка 3, столбец 4: ожидалось «:», а встретилось «INTEGER»");
    EXPECT_TRUE(imported.doc.boxes.IsEmpty());
    EXPECT_FALSE(imported.doc.modified);
}

TEST(ImportFailure, AnUnknownSchemaIsNamed)
{
    ImportedSchema imported(ImportData("library.exp"), "nowhere");
    EXPECT_FALSE(imported.result.done);
    EXPECT_EQ(imported.result.error, "в файле нет схемы nowhere");
}

TEST(SchemaChoice, TheSchemaNamedIsDrawn)
{
    // The name is given in capitals although the file's schema is exported as other_schema: case
    // does not count in the choice.
    ImportedSchema imported(ImportData("library.exp"), "OTHER_SCHEMA");
    ASSERT_TRUE(imported.result.done);
    ASSERT_EQ(imported.doc.boxes.GetSize(), 1);
    EXPECT_EQ(imported.doc.boxes[0]->name, "lonely");
    EXPECT_TRUE(imported.doc.modified);
    // Position 0 means that the export begins with the chosen schema.
    EXPECT_EQ(ExpressWriter::Write(imported.doc).find("SCHEMA other_schema;"), 0u);
}

} // namespace

namespace {

// Declarations EXPRESS does not allow or a diagram cannot draw are left
// out, and what is drawn still exports as valid EXPRESS.
struct Unfit
{
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char *name;
    const char *body;
    const char *left_out;
    // Boxes of entities, defined types and constructed types that remain; simple types are not
    // counted.
    int boxes;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Unfit; failures then
// show the case's name instead of raw bytes.
void PrintTo(const Unfit &c, std::ostream *os)
{
    *os << c.name;
}

class UnfitDeclarations : public ::testing::TestWithParam<Unfit>
{
};

TEST_P(UnfitDeclarations, AreReportedAndTheExportStaysValid)
{
    const std::string text = std::string("SCHEMA s;\n") + GetParam().body + "END_SCHEMA;\n";
    ImportedSchema imported(text);
    ASSERT_TRUE(imported.result.done) << imported.result.error;
    EXPECT_THAT(imported.result.report.left_out, Contains(GetParam().left_out));
    int boxes = 0;
    // Each comparison adds 1 or 0.
    for (const CBaseRect *box : imported.doc.boxes)
        boxes += box->kind == 'a' || box->kind == 'd' || box->kind == 'c';
    EXPECT_EQ(boxes, GetParam().boxes);
    // Parsing the export again shows that nothing drawn refers to the left-out part in a way that
    // breaks the syntax.
    const ExpressParser::Result again = ExpressParser::Parse(ExpressWriter::Write(imported.doc));
    EXPECT_FALSE(again.error) << again.error->Message();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnfitDeclarations,
    ::testing::Values(
        Unfit{"SelectOfOtherSchemas",
              "TYPE t = SELECT (elsewhere);\nEND_TYPE;\nENTITY e;\n  a : t;\nEND_ENTITY;\n",
              "строка 2: TYPE t: ни одного варианта из этой схемы", 1},
        Unfit{"ExtendedEnumeration", "TYPE t = ENUMERATION BASED_ON u;\nEND_TYPE;\n",
              "строка 2: TYPE t: ни одного варианта из этой схемы", 0},
        Unfit{"NameDeclaredTwice", "ENTITY e;\n  a : INTEGER;\nEND_ENTITY;\nTYPE e = REAL;\nEND_TYPE;\n",
              "строка 5: e: имя объявлено второй раз", 1},
        Unfit{"AndInSupertypes",
              "ENTITY e SUPERTYPE OF (f AND g);\nEND_ENTITY;\nENTITY f SUBTYPE OF (e);\nEND_ENTITY;\n"
              "ENTITY g SUBTYPE OF (e);\nEND_ENTITY;\n",
              "строка 2: AND в SUPERTYPE OF сущности e", 3},
        Unfit{"SupertypeElsewhere", "ENTITY e SUBTYPE OF (far);\nEND_ENTITY;\n",
              "строка 2: SUBTYPE OF far сущности e: супертип не объявлен в схеме", 1}),
    [](const ::testing::TestParamInfo<Unfit> &info) { return std::string(info.param.name); });

} // namespace
