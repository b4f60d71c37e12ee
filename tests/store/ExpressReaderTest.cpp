/*
 * Tests how ExpressReader turns EXPRESS text into an ExpressDictionary. Read fills the dictionary
 * on success, and on failure returns false and describes the problem in a StoreError with a line
 * and a reason. Entities and types refer to each other by index into the dictionary's lists, so
 * the tests follow those indexes to reach a type, its element type or a supertype. One test reads
 * the shipped dictionary, one a small schema with the accepted constructs, and one goes through
 * texts that must be refused.
 */
#include "StoreTestSupport.h"

#include "store/ExpressDictionary.h"
#include "store/ExpressReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Gives the names in stored order, so a comparison also checks that inherited attributes stand
// before the entity's own.
std::vector<std::string> AttributeNames(const ExpressEntity &entity)
{
    std::vector<std::string> names;
    for (const ExpressAttribute &attribute : entity.attributes)
        names.push_back(attribute.name);
    return names;
}

} // namespace

TEST(ExpressReader, ReadsTheShippedDictionary)
{
    ExpressDictionary dictionary;
    StoreError error;
    ASSERT_TRUE(ExpressReader().Read(ShippedDictionary(), dictionary, error)) << error.Describe();
    EXPECT_EQ(dictionary.schema_name, "Express_data_shema");
    EXPECT_EQ(dictionary.entities.size(), 14u);

    // The lookup uses capitals although the expected name is in small letters elsewhere, since
    // EXPRESS names do not depend on case. REFS_FROM below does the same for an attribute.
    const ExpressEntity *entity = dictionary.FindEntity("G_ENTITY");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(AttributeNames(*entity),
              (std::vector<std::string>{"point", "size", "color", "name", "description", "api_var", "prefix",
                                        "group", "id", "normal_max", "inherit_max", "abstract"}));
    // IsKindOf takes the index of an entity and has to look through all ancestors, not just
    // compare the entity with itself.
    EXPECT_TRUE(entity->IsKindOf(dictionary.FindEntity("g_type")->index));
    EXPECT_TRUE(entity->IsKindOf(dictionary.FindEntity("g_block")->index));
    EXPECT_FALSE(entity->IsKindOf(dictionary.FindEntity("g_simple")->index));
    EXPECT_TRUE(dictionary.FindEntity("g_block")->abstract);
    EXPECT_FALSE(dictionary.FindEntity("g_type")->abstract);

    const ExpressEntity *composit = dictionary.FindEntity("g_composit");
    const ExpressAttribute &refs_from =
        composit->attributes[static_cast<std::size_t>(composit->FindAttribute("REFS_FROM"))];
    EXPECT_TRUE(refs_from.optional);
    const ExpressType &list = dictionary.types[static_cast<std::size_t>(refs_from.type)];
    EXPECT_EQ(list.base, ExpressBase::aggregate);
    EXPECT_EQ(list.aggregate, ExpressAggregate::list);
    EXPECT_EQ(list.lower, 0);
    // An upper bound of -1 means that the list has no upper limit.
    EXPECT_EQ(list.upper, -1);
    // The element type leads back to g_composit itself, so the reader has to accept an entity that
    // refers to itself from within its own declaration.
    EXPECT_EQ(dictionary.types[static_cast<std::size_t>(list.element)].entity, composit->index);
}

TEST(ExpressReader, ReadsTheWholeSubset)
{
    // The schema packs the accepted constructs together: nested remarks, two attributes in one
    // declaration, bounds left out or open, nested aggregates, and an entity that inherits base
    // along two paths.
    const char *text = R"(-- a tail remark
SCHEMA demo; (* an embedded (* nested *) remark *)
TYPE label = STRING; END_TYPE;
TYPE labels = SET [1:3] OF label; END_TYPE;
ENTITY base ABSTRACT SUPERTYPE;
  r : REAL; n : NUMBER; b : BOOLEAN; l : LOGICAL; bits : BINARY;
END_ENTITY;
ENTITY left SUBTYPE OF (base); a, c : OPTIONAL label; END_ENTITY;
ENTITY right SUBTYPE OF (base); grid : ARRAY [1:2] OF OPTIONAL LIST OF BAG [0:?] OF INTEGER; END_ENTITY;
ENTITY both SUBTYPE OF (left, right); names : labels; END_ENTITY;
END_SCHEMA;)";
    ExpressDictionary dictionary;
    StoreError error;
    ASSERT_TRUE(ExpressReader().Read(text, dictionary, error)) << error.Describe();
    const ExpressEntity *both = dictionary.FindEntity("both");
    // The attributes of base arrive through both parents but count once.
    EXPECT_EQ(AttributeNames(*both),
              (std::vector<std::string>{"r", "n", "b", "l", "bits", "a", "c", "grid", "names"}));
    // Attribute 8 is names. Its declared type is labels, yet the type found here is already the
    // set behind that name, and its element leads through label to a string.
    const ExpressType &names = dictionary.types[static_cast<std::size_t>(both->attributes[8].type)];
    EXPECT_EQ(names.aggregate, ExpressAggregate::set);
    EXPECT_EQ(names.upper, 3);
    EXPECT_EQ(dictionary.types[static_cast<std::size_t>(names.element)].base, ExpressBase::string);
    const ExpressType &grid = dictionary.types[static_cast<std::size_t>(both->attributes[7].type)];
    EXPECT_EQ(grid.aggregate, ExpressAggregate::array);
    EXPECT_TRUE(grid.optional_elements);
    // The bounds [1:2] give 2 - 1 + 1 = 2 elements, the size an array must have.
    EXPECT_EQ(grid.MinSize(), 2);
    EXPECT_GE(dictionary.FindDefinedType("LABEL"), 0);
}

// Each text has one mistake, and the reader must name its line, counted from 1, and a word that
// tells the reason. The checks do not stop the loop, so a single run reports all cases that fail.
TEST(ExpressReader, RefusesWhatItDoesNotKnowWithLineAndReason)
{
    struct Case
    {
        const char *name;
        const char *text;
        int line;
        const char *reason;
    };
    const Case cases[] = {
        {"no schema", "ENTITY a; END_ENTITY;", 1, "SCHEMA"},
        {"function", "SCHEMA s;\nFUNCTION f : INTEGER; END_FUNCTION;\nEND_SCHEMA;", 2, "FUNCTION"},
        {"select", "SCHEMA s;\n\nTYPE t = SELECT (a, b); END_TYPE;\nEND_SCHEMA;", 3, "SELECT"},
        {"derive",
         "SCHEMA s;\nENTITY a;\n  x : INTEGER;\nDERIVE\n  y : INTEGER := x;\nEND_ENTITY;\nEND_SCHEMA;", 4,
         "DERIVE"},
        {"where", "SCHEMA s;\nENTITY a;\n  x : INTEGER;\nWHERE\n  wr1 : x > 0;\nEND_ENTITY;\nEND_SCHEMA;", 4,
         "WHERE"},
        {"andor", "SCHEMA s;\nENTITY a SUPERTYPE OF (b ANDOR c); END_ENTITY;\nEND_SCHEMA;", 2, "ONEOF"},
        {"unknown type", "SCHEMA s;\nENTITY a;\n  x : nothing;\nEND_ENTITY;\nEND_SCHEMA;", 3, "nothing"},
        {"unknown supertype", "SCHEMA s;\nENTITY a SUBTYPE OF (b); END_ENTITY;\nEND_SCHEMA;", 2, "b"},
        {"cycle",
         "SCHEMA s;\nENTITY a SUBTYPE OF (b); END_ENTITY;\nENTITY b SUBTYPE OF (a); END_ENTITY;\nEND_SCHEMA;",
         2, "супертипом"},
        {"twice", "SCHEMA s;\nENTITY a; END_ENTITY;\nENTITY A; END_ENTITY;\nEND_SCHEMA;", 3, "дважды"},
        {"attribute twice", "SCHEMA s;\nENTITY a;\n  x : INTEGER;\n  X : REAL;\nEND_ENTITY;\nEND_SCHEMA;", 4,
         "дважды"},
        {"missing semicolon", "SCHEMA s;\nENTITY a\n  x : INTEGER;\nEND_ENTITY;\nEND_SCHEMA;", 3, "«;»"},
        {"open comment", "SCHEMA s;\n(* never closed\nEND_SCHEMA;", 2, "комментарий"},
        {"string width", "SCHEMA s;\nENTITY a;\n  x : STRING(10);\nEND_ENTITY;\nEND_SCHEMA;", 3, "ширина"},
        {"array without bounds", "SCHEMA s;\nENTITY a;\n  x : ARRAY OF INTEGER;\nEND_ENTITY;\nEND_SCHEMA;", 3,
         "границы"},
        {"bounds reversed", "SCHEMA s;\nENTITY a;\n  x : LIST [3:1] OF INTEGER;\nEND_ENTITY;\nEND_SCHEMA;", 3,
         "меньше"},
        {"oneof of a stranger",
         "SCHEMA s;\nENTITY a SUPERTYPE OF (ONEOF (b)); END_ENTITY;\nENTITY b; END_ENTITY;\nEND_SCHEMA;", 2,
         "подтипом"},
        {"type cycle", "SCHEMA s;\nTYPE t = u; END_TYPE;\nTYPE u = t; END_TYPE;\nEND_SCHEMA;", 3, "по кругу"},
        {"text after", "SCHEMA s;\nEND_SCHEMA;\nENTITY a; END_ENTITY;", 3, "после END_SCHEMA"},
        {"bad character", "SCHEMA s;\n  @\nEND_SCHEMA;", 2, "символ"},
        {"too deep",
         "SCHEMA s;\nENTITY a; x : LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF"
         " LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF"
         " LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF LIST OF"
         " INTEGER; END_ENTITY;\nEND_SCHEMA;",
         2, "вложенные"},
    };
    for (const Case &c : cases) {
        ExpressDictionary dictionary;
        StoreError error;
        EXPECT_FALSE(ExpressReader().Read(c.text, dictionary, error)) << c.name;
        EXPECT_EQ(error.line, c.line) << c.name << ": " << error.Describe();
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.name << ": " << error.Describe();
    }
}

// The shipped dictionary needs this: its g_entity has an attribute called abstract. Such words
// must count as names where an attribute is expected, although they are keywords elsewhere.
TEST(ExpressReader, AcceptsReservedWordsAsAttributeNames)
{
    ExpressDictionary dictionary;
    StoreError error;
    ASSERT_TRUE(
        ExpressReader().Read("SCHEMA s; ENTITY a; type : INTEGER; unique : INTEGER; abstract : INTEGER;"
                             " END_ENTITY; END_SCHEMA;",
                             dictionary, error))
        << error.Describe();
    EXPECT_EQ(AttributeNames(dictionary.entities[0]),
              (std::vector<std::string>{"type", "unique", "abstract"}));
}
