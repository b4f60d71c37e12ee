/*
 * Tests for the C++ fragments generated from a diagram entity: the declarations from Header, the
 * initialising lines from Source, and the two copy commands that put them on the clipboard. The
 * fixture holds one entity with a variable name and an attribute prefix; each test adds the lines
 * it needs and compares the generated text. When either name is absent, the copy commands report
 * it and leave the clipboard alone.
 */
#include "DiagramBuilder.h"

#include "export/ApiSnippets.h"
#include "support/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

class ApiSnippetsTest : public ::testing::Test
{
protected:
    ApiSnippetsTest() : entity(builder.Entity("Person", 20))
    {
        entity.api_var = "m_person";
        entity.prefix = "pers";
    }

    ScriptedUserInterface ui;
    DiagramBuilder builder;
    // Refers to a box made by builder, so builder has to be declared, and thereby constructed,
    // before it.
    CEntity &entity;
};

TEST_F(ApiSnippetsTest, HeaderDeclaresTheEntityAndEveryAttribute)
{
    CSimple &text = builder.Simple(SIMPLE_STRING);
    builder.Attribute(entity, "name", text, 21);
    builder.Attribute(entity, "city", text, 22);
    EXPECT_EQ(ApiSnippets::Header(entity), "CqelEntity* m_person;\r\n"
                                           "CqelAttr*    pers_name;\r\n"
                                           "CqelAttr*    pers_city;\r\n");
}

TEST_F(ApiSnippetsTest, SourceFillsTheNamesToColumnForty)
{
    CSimple &text = builder.Simple(SIMPLE_STRING);
    builder.Attribute(entity, "name", text, 21);
    // The fill brings the variable name to 40 characters: m_person has 8, so 32 spaces follow its
    // comma.
    const std::string fill_entity(40 - 8, ' ');
    // Only prefix and attribute name are subtracted, 4 + 4, not the underscore between them. One
    // space instead of two after the fill makes up for it, so m_data starts in the same column on
    // both lines: 9 + 32 + 2 and 10 + 32 + 1 are both 43.
    const std::string fill_attribute(40 - 4 - 4, ' ');
    EXPECT_EQ(ApiSnippets::Source(entity), "CHECK_ZERO_ATTR(m_person," + fill_entity +
                                               "  m_data->GetEntityBN(\"Person\"));\r\n" +
                                               "CHECK_ZERO_ATTR(pers_name," + fill_attribute +
                                               " m_data->GetAttrDefinition(m_person, \"name\"));\r\n");
}

TEST_F(ApiSnippetsTest, OnlyAttributeLinesThatStartHereCount)
{
    CEntity &owner = builder.Entity("Order", 23);
    CEntity &subtype = builder.Entity("Employee", 24);
    // The builder attaches a line to the boxes at both its ends, so the entity's list holds this
    // one too, and it has to be skipped by its start.
    builder.Attribute(owner, "buyer", entity, 25); // ends here: not ours
    builder.Inherit(entity, subtype);              // a subtype, not an attribute
    EXPECT_EQ(ApiSnippets::AttributeNames(entity), std::vector<std::string>{});
    EXPECT_EQ(ApiSnippets::Header(entity), "CqelEntity* m_person;\r\n");
}

TEST_F(ApiSnippetsTest, LongNamesGetNoFill)
{
    // Both names hit the limit exactly: 40 characters here, and 38 for the prefix plus 2 for "ab"
    // below. The fill is then 0, and only the fixed spaces before m_data are left.
    entity.api_var = std::string(40, 'v');
    entity.prefix = std::string(38, 'p');
    CSimple &text = builder.Simple(SIMPLE_STRING);
    builder.Attribute(entity, "ab", text, 21);
    const std::optional<std::string> source = ApiSnippets::Source(entity);
    ASSERT_TRUE(source);
    EXPECT_NE(source->find("CHECK_ZERO_ATTR(" + entity.api_var + ",  m_data"), std::string::npos);
    EXPECT_NE(source->find("_ab, m_data"), std::string::npos);
}

TEST_F(ApiSnippetsTest, FillCountsCharactersNotBytes)
{
    // Counting bytes would give 40 - 16 = 24 spaces instead of the 32 expected below.
    entity.api_var = "сущность"; // 8 letters, 16 bytes
    const std::optional<std::string> source = ApiSnippets::Source(entity);
    ASSERT_TRUE(source);
    EXPECT_NE(source->find("сущность," + std::string(32, ' ') + "  m_data"), std::string::npos);
}

struct MissingCase
{
    const char *name;
    std::string api_var;
    std::string prefix;
    std::string message;
};

TEST_F(ApiSnippetsTest, MissingNamesAreReportedAndNothingIsCopied)
{
    // With both names empty only the variable is reported, so it is checked before the prefix and
    // a single message appears.
    const MissingCase cases[] = {
        {"no api_var", "", "pers", "Переменная в API не определена для сущности!"},
        {"no prefix", "m_person", "", "Префикс для аттрибутов не определен."},
        {"neither", "", "", "Переменная в API не определена для сущности!"},
    };
    for (const MissingCase &c : cases) {
        entity.api_var = c.api_var;
        entity.prefix = c.prefix;
        for (auto copy : {&ApiSnippets::CopyHeader, &ApiSnippets::CopySource}) {
            ui.messages.clear();
            // A known text on the clipboard lets the last check tell an untouched clipboard from
            // one that was overwritten.
            ui.clipboard_text = "before";
            EXPECT_FALSE(copy(entity)) << c.name;
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            EXPECT_EQ(ui.messages[0].text, c.message) << c.name;
            EXPECT_EQ(ui.messages[0].type, MB_OK | MB_ICONSTOP) << c.name;
            EXPECT_EQ(ui.clipboard_text, "before") << c.name;
        }
    }
}

TEST_F(ApiSnippetsTest, CopyPutsTheFragmentOnTheClipboard)
{
    EXPECT_TRUE(ApiSnippets::CopySource(entity));
    EXPECT_EQ(ui.clipboard_text,
              "CHECK_ZERO_ATTR(m_person," + std::string(32, ' ') + "  m_data->GetEntityBN(\"Person\"));\r\n");
    EXPECT_TRUE(ApiSnippets::CopyHeader(entity));
    EXPECT_EQ(ui.clipboard_text, "CqelEntity* m_person;\r\n");
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
