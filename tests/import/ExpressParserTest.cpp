/*
 * Parses EXPRESS text and checks the schemas read from it, the list of parts read over, and the
 * position and wording of syntax errors. The library fixture parses library.exp anew for each
 * test, and its tests look into the first of the two schemas found there. Syntax errors come from
 * a table of short texts, each with the line, column and expectation of its error. The closing
 * tests cover the full error message, the end of the file as the thing found, and the text kept
 * for a derived expression.
 */
#include "import/ExpressParser.h"

#include "symbols/Normal.h"
#include "symbols/Simple.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>

namespace {

std::string Library()
{
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened reads
    // as an empty string, which the checks in SetUp then reject.
    std::ifstream file(std::string(VORLIN_TEST_DATA) + "/import/library.exp", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The name must match in case too, unlike the lookup by FindEntity.
const ExpressSchema::Attribute &AttributeOf(const ExpressSchema::Entity &entity, const std::string &name)
{
    for (const ExpressSchema::Attribute &attribute : entity.attributes)
        if (attribute.name == name)
            return attribute;
    ADD_FAILURE() << "no attribute " << name;
    // ADD_FAILURE does not leave the function, so a reference must still be returned; the static
    // object outlives the call.
    static const ExpressSchema::Attribute none;
    return none;
}

// Puts the line number before the text, so one comparison covers both and the order as well.
std::vector<std::string> SkippedTexts(const ExpressSchema &schema)
{
    std::vector<std::string> texts;
    for (const ExpressSchema::Skipped &skipped : schema.skipped)
        texts.push_back(std::to_string(skipped.line) + " " + skipped.what);
    return texts;
}

class LibrarySchema : public ::testing::Test
{
protected:
    void SetUp() override
    {
        result = ExpressParser::Parse(Library());
        // Checked before the schemas are touched, as the tests index schemas[0] and schemas[1]
        // without looking again.
        ASSERT_FALSE(result.error) << result.error->Message();
        ASSERT_EQ(result.schemas.size(), 2u);
    }
    // Refers into result, so it is valid only as long as the fixture object.
    const ExpressSchema &schema() const { return result.schemas[0]; }
    ExpressParser::Result result;
};

TEST_F(LibrarySchema, ReadsEverySchemaOfTheFileWithItsDeclarations)
{
    EXPECT_EQ(schema().name, "library_schema");
    EXPECT_EQ(result.schemas[1].name, "other_schema");
    ASSERT_EQ(result.schemas[1].entities.size(), 1u);
    std::vector<std::string> entities;
    for (const ExpressSchema::Entity &entity : schema().entities)
        entities.push_back(entity.name);
    EXPECT_EQ(entities,
              (std::vector<std::string>{"item", "book", "disc", "periodical", "person", "library", "loan"}));
    // Defined, enumeration and select types share one list, in the order they are declared.
    std::vector<std::string> types;
    for (const ExpressSchema::Type &type : schema().types)
        types.push_back(type.name);
    EXPECT_EQ(types, (std::vector<std::string>{"label", "weight", "shelf_code", "genre", "holder"}));
}

TEST_F(LibrarySchema, ReadsSupertypesAndSubtypes)
{
    // Capitals find the entity whose name is kept as item, because EXPRESS names do not depend on
    // case.
    const ExpressSchema::Entity &item = *schema().FindEntity("ITEM");
    EXPECT_TRUE(item.abstract);
    ASSERT_TRUE(item.has_supertype_expression);
    using Op = ExpressSchema::SubtypeExpression::Op;
    // The expression is a tree: ANDOR at the top, with the ONEOF group as its first operand and
    // periodical as its second. Leaves carry a name, inner nodes carry operands.
    const ExpressSchema::SubtypeExpression &top = item.supertype_of;
    ASSERT_EQ(top.op, Op::Andor);
    ASSERT_EQ(top.operands.size(), 2u);
    EXPECT_EQ(top.operands[0].op, Op::Oneof);
    ASSERT_EQ(top.operands[0].operands.size(), 2u);
    EXPECT_EQ(top.operands[0].operands[1].name, "disc");
    EXPECT_EQ(top.operands[1].name, "periodical");
    EXPECT_EQ(schema().FindEntity("disc")->subtype_of, std::vector<std::string>{"item"});
    EXPECT_FALSE(schema().FindEntity("book")->abstract);
}

TEST_F(LibrarySchema, ReadsAttributesWithTheirDomains)
{
    const ExpressSchema::Entity &item = *schema().FindEntity("item");
    // Derived attributes stand in the same list as the explicit ones, so heavy is the sixth.
    ASSERT_EQ(item.attributes.size(), 6u);
    EXPECT_EQ(AttributeOf(item, "title").domain.name, "label");
    EXPECT_TRUE(AttributeOf(item, "weight_kg").optional);
    const ExpressSchema::Domain &codes = AttributeOf(item, "codes").domain;
    ASSERT_EQ(codes.levels.size(), 1u);
    EXPECT_EQ(codes.levels[0].kind, AGGR_ARRAY);
    // Bounds are kept as text, since a bound may be "?" and not just a number.
    EXPECT_EQ(codes.levels[0].low, "1");
    EXPECT_EQ(codes.levels[0].high, "3");
    EXPECT_TRUE(codes.levels[0].optional);
    EXPECT_TRUE(codes.levels[0].unique);
    const ExpressSchema::Domain &pages = AttributeOf(item, "pages").domain;
    // Levels run from the outside in, with the element type held once for the whole domain. The
    // parser keeps both levels, although the diagram shows only the outer one.
    ASSERT_EQ(pages.levels.size(), 2u);
    EXPECT_EQ(pages.levels[0].high, "?");
    EXPECT_EQ(pages.levels[1].kind, AGGR_LIST);
    EXPECT_EQ(pages.simple, SIMPLE_INTEGER);
    const ExpressSchema::Attribute &heavy = AttributeOf(item, "heavy");
    EXPECT_TRUE(heavy.derived);
    EXPECT_EQ(heavy.expression, "weight_kg > 2.0");
    EXPECT_EQ(heavy.domain.simple, SIMPLE_BOOLEAN);

    const ExpressSchema::Entity &book = *schema().FindEntity("book");
    ASSERT_EQ(book.attributes.size(), 3u);
    EXPECT_EQ(book.attributes[1].name, "shelf");
    EXPECT_EQ(book.attributes[1].domain.simple, SIMPLE_STRING);
    const ExpressSchema::Attribute &redeclared = schema().FindEntity("periodical")->attributes[0];
    EXPECT_TRUE(redeclared.redeclared);
    // A redeclared attribute keeps its qualified name, so the supertype it comes from is not lost.
    // The doubled backslash is a single one in the text.
    EXPECT_EQ(redeclared.name, "SELF\\item.title");
    EXPECT_EQ(schema().FindEntity("periodical")->attributes[1].domain.width, "32");
}

TEST_F(LibrarySchema, ReadsDefinedAndConstructedTypes)
{
    const ExpressSchema::Type &label = *schema().FindType("label");
    EXPECT_EQ(label.kind, ExpressSchema::Type::Kind::Defined);
    EXPECT_EQ(label.underlying.simple, SIMPLE_STRING);
    EXPECT_EQ(label.underlying.width, "80");
    EXPECT_TRUE(label.underlying.fixed);
    EXPECT_EQ(schema().FindType("weight")->underlying.width, "3");
    const ExpressSchema::Type &codes = *schema().FindType("shelf_code");
    // This aggregate belongs to the type itself. The attribute item.codes has a level of its own
    // on top of it, and the two are not merged.
    ASSERT_EQ(codes.underlying.levels.size(), 1u);
    EXPECT_TRUE(codes.underlying.levels[0].unique);
    const ExpressSchema::Type &genre = *schema().FindType("genre");
    EXPECT_EQ(genre.kind, ExpressSchema::Type::Kind::Enumeration);
    EXPECT_EQ(genre.items, (std::vector<std::string>{"fiction", "science", "history"}));
    const ExpressSchema::Type &holder = *schema().FindType("holder");
    EXPECT_EQ(holder.kind, ExpressSchema::Type::Kind::Select);
    // A select keeps the names of its options in the same field in which an enumeration keeps its
    // values; kind tells them apart.
    EXPECT_EQ(holder.items, (std::vector<std::string>{"person", "library"}));
}

TEST_F(LibrarySchema, ListsWhatItReadOverWithItsLine)
{
    // The whole list is compared, so an extra entry or a changed order fails too. EXTENSIBLE is
    // listed although holder itself is still read as a select: only that word is dropped.
    EXPECT_EQ(SkippedTexts(schema()), (std::vector<std::string>{
                                          "3 USE FROM support_schema: имена из другой схемы",
                                          "4 REFERENCE FROM measure_schema: имена из другой схемы",
                                          "6 CONSTANT: константы",
                                          "15 WHERE weight.positive: правило",
                                          "24 EXTENSIBLE типа holder",
                                          "37 INVERSE item.loans: обратный атрибут",
                                          "39 UNIQUE item.ur1: правило",
                                          "41 WHERE item.wr1: правило",
                                          "74 FUNCTION total",
                                          "81 RULE one_library",
                                      }));
}

struct SyntaxCase
{
    const char *name;
    const char *text;
    // Lines and columns count from 1 and point to the start of the token that did not fit.
    int line;
    int column;
    // Compared as a whole, so the wording and the order of the alternatives count.
    const char *expected;
};

// Lets GoogleTest print a case by its name rather than as raw bytes.
void PrintTo(const SyntaxCase &c, std::ostream *os)
{
    *os << c.name;
}

class SyntaxErrors : public ::testing::TestWithParam<SyntaxCase>
{
};

TEST_P(SyntaxErrors, NameTheLineTheColumnAndWhatWasExpected)
{
    const SyntaxCase &c = GetParam();
    const ExpressParser::Result result = ExpressParser::Parse(c.text);
    // Fatal, because error is empty after a successful parse and the next lines read through it.
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->line, c.line);
    EXPECT_EQ(result.error->column, c.column);
    EXPECT_EQ(result.error->expected, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyntaxErrors,
    ::testing::Values(
        SyntaxCase{"NoSchema", "ENTITY a; END_ENTITY;", 1, 1, "SCHEMA"},
        SyntaxCase{"MissingSemicolonAfterAttribute",
                   "SCHEMA s;\nENTITY a;\n  x : INTEGER\nEND_ENTITY;\nEND_SCHEMA;", 4, 1, "«;»"},
        SyntaxCase{"MissingColon", "SCHEMA s;\nENTITY a;\n  x INTEGER;\nEND_ENTITY;\nEND_SCHEMA;", 3, 5,
                   "«:»"},
        SyntaxCase{"UnknownDeclaration", "SCHEMA s;\n  ENTTY a;\nEND_SCHEMA;", 2, 3,
                   "ENTITY, TYPE, FUNCTION, RULE или END_SCHEMA"},
        SyntaxCase{"UnclosedComment", "SCHEMA s;\n(* (* *)\nEND_SCHEMA;", 2, 1,
                   "ENTITY, TYPE, FUNCTION, RULE или END_SCHEMA"},
        SyntaxCase{"AggregateWithoutOf",
                   "SCHEMA s;\nENTITY a;\n x : SET [1:?] INTEGER;\nEND_ENTITY;\nEND_SCHEMA;", 3, 16, "OF"},
        SyntaxCase{"UnclosedBound",
                   "SCHEMA s;\nENTITY a;\n x : SET [1:? OF INTEGER;\nEND_ENTITY;\nEND_SCHEMA;", 3, 25, "«]»"},
        SyntaxCase{"SupertypeOperatorFirst",
                   "SCHEMA s;\nENTITY a SUPERTYPE OF (ANDOR b);\nEND_ENTITY;\nEND_SCHEMA;", 2, 24,
                   "имя подтипа, ONEOF или «(»"},
        SyntaxCase{"EndOfFileInFunction", "SCHEMA s;\nFUNCTION f : INTEGER;\n RETURN (1);\n", 4, 1,
                   "END_FUNCTION"},
        SyntaxCase{"MissingEndSchema", "SCHEMA s;\nENTITY a;\nEND_ENTITY;\n", 4, 1,
                   "ENTITY, TYPE, FUNCTION, RULE или END_SCHEMA"},
        SyntaxCase{"ColumnsCountCharactersNotBytes", "SCHEMA s;\n(* ключ *) ENTITY ;\nEND_SCHEMA;", 2, 19,
                   "имя сущности"}),
    [](const ::testing::TestParamInfo<SyntaxCase> &info) { return std::string(info.param.name); });

TEST(SyntaxErrorMessage, SaysWhereWhatWasExpectedAndWhatCame)
{
    const ExpressParser::Result result = ExpressParser::Parse("SCHEMA s;\nENTITY a;\n x INTEGER;");
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->Message(), "строка 3, столбец 4: ожидалось «:», а встретилось «INTEGER»");
}

TEST(SyntaxErrorMessage, NamesTheEndOfTheFile)
{
    const ExpressParser::Result result = ExpressParser::Parse("SCHEMA s;");
    ASSERT_TRUE(result.error);
    // There is no token to quote at the end, so a fixed phrase takes its place.
    EXPECT_EQ(result.error->found, "конец файла");
}

} // namespace

namespace {

TEST(DerivedExpression, KeepsItsWordsAndLeavesCommentsOut)
{
    const ExpressParser::Result result =
        ExpressParser::Parse("SCHEMA s;\nENTITY a;\n  w : REAL;\nDERIVE\n"
                             "  h : REAL := w * 2.0 -- twice\n   + (* inner *) "
                             "f('a  b');\nEND_ENTITY;\nEND_SCHEMA;\n");
    ASSERT_FALSE(result.error) << result.error->Message();
    // The "-- twice" comment, the line break and "(* inner *)" shrink to single spaces between the
    // words, while the two blanks inside the quoted string stay. Index 1 is h, as w is declared
    // first.
    EXPECT_EQ(result.schemas[0].entities[0].attributes[1].expression, "w * 2.0 + f('a  b')");
}

} // namespace
