#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Ends right after DATA, so that a test can append instances and also stop in the middle of one.
// Adding or removing a line here shifts all the line numbers expected below.
const char header[] = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('x'),'2;1');\n"
                      "FILE_NAME('t','2026-12-18T12:00:00',(''),(''),'','','');\n"
                      "FILE_SCHEMA(('EXPRESS_DATA_SHEMA'));\nENDSEC;\nDATA;\n"; // DATA is line 7

class StepReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadShipped(store); }

    // Gives the first instance of a type in file order, or nullptr if there is none, because
    // GetByIndex then returns false. The handle belongs to the store and goes out of date with the
    // next successful load.
    CqelInstance *First(const char *type)
    {
        CqelAggr extent;
        store.GetEntityExtentBN(type, extent);
        CqelValue first;
        return extent.GetByIndex(0, first) ? first.GetInstance() : nullptr;
    }

    CqelStepData store;
};

} // namespace

TEST_F(StepReaderTest, RefusesMalformedFilesWithLineAndReason)
{
    struct Case
    {
        const char *name;
        std::string text;
        int line;
        // Only a fragment of the expected message, so that the wording around it may change; the
        // exact texts are checked in a later test.
        const char *reason;
    };
    const std::string h = header;
    const std::string end = "ENDSEC;\nEND-ISO-10303-21;\n";
    const Case cases[] = {
        {"empty", "", 1, "ISO-10303-21"},
        {"not an exchange file", "<?xml version='1.0'?>", 1, "ISO-10303-21"},
        {"no header", "ISO-10303-21;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n", 2, "HEADER"},
        {"other schema",
         "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\nENDSEC;\nDATA;\n" + end, 3,
         "CONFIG_CONTROL_DESIGN"},
        {"no schema", "ISO-10303-21;\nHEADER;\nFILE_NAME('a');\nENDSEC;\nDATA;\n" + end, 4, "FILE_SCHEMA"},
        {"missing semicolon", h + "#1=QEL_POINT(1,2)\n#2=QEL_POINT(3,4);\n" + end, 9, "«;»"},
        {"missing comma", h + "#1=QEL_POINT(1 2);\n" + end, 8, "«,»"},
        {"unterminated string", h + "#1=QEL_FONT('Arial,1,2,3,4,5);\n" + end, 8, "строка"},
        {"unterminated comment", h + "/* no end\n#1=QEL_POINT(1,2);\n" + end, 8, "комментарий"},
        {"bad escape", h + "#1=QEL_FONT('a\\q',1,2,3,4,5);\n" + end, 8, "escape"},
        {"lone backslash", h + "#1=QEL_FONT('a\\',1,2,3,4,5);\n" + end, 8, "escape"},
        {"bad X2 digits", h + "#1=QEL_FONT('\\X2\\04G0\\X0\\',1,2,3,4,5);\n" + end, 8, "\\X2\\"},
        {"unclosed X2", h + "#1=QEL_FONT('\\X2\\0410',1,2,3,4,5);\n" + end, 8, "\\X2\\"},
        {"half a surrogate pair", h + "#1=QEL_FONT('\\X2\\D83D\\X0\\',1,2,3,4,5);\n" + end, 8, "суррогат"},
        {"X4 beyond unicode", h + "#1=QEL_FONT('\\X4\\00110000\\X0\\',1,2,3,4,5);\n" + end, 8, "код"},
        {"control character", h + "#1=QEL_FONT('a\tb',1,2,3,4,5);\n" + end, 8, "управляющий"},
        {"bad utf-8", h + "#1=QEL_FONT('a\xff',1,2,3,4,5);\n" + end, 8, "UTF-8"},
        {"integer overflow", h + "#1=QEL_POINT(99999999999999999999,2);\n" + end, 8, "диапазона"},
        {"bad number", h + "#1=QEL_POINT(12abc,2);\n" + end, 8, "числа"},
        {"instance zero", h + "#0=QEL_POINT(1,2);\n" + end, 8, "больше нуля"},
        {"instance twice", h + "#1=QEL_POINT(1,2);\n#1=QEL_POINT(3,4);\n" + end, 9, "дважды"},
        {"no equals", h + "#1 QEL_POINT(1,2);\n" + end, 8, "«=»"},
        {"no instance", h + "QEL_POINT(1,2);\n" + end, 8, "ENDSEC"},
        {"no end", h + "#1=QEL_POINT(1,2);\nENDSEC;\n", 10, "END-ISO-10303-21"},
        {"text after end", h + end + "junk", 10, "после END-ISO-10303-21"},
        {"truncated", h + "#1=G_SIMPLE((1,", 8, "значение"},
        {"unbalanced", h + "#1=QEL_POINT(1,2));\n" + end, 8, "«;»"},
        {"bad enumeration", h + "#1=QEL_POINT(.T,2);\n" + end, 8, "точкой"},
        {"bad binary", h + "#1=QEL_POINT(\"4F\",2);\n" + end, 8, "двоичное"},
        {"deep nesting", h + "#1=QEL_POINT(" + std::string(200, '(') + std::string(200, ')') + ",1);\n" + end,
         8, "вложенность"},
    };
    for (const Case &c : cases) {
        CqelStepData fresh;
        LoadShipped(fresh);
        EXPECT_FALSE(fresh.LoadFromText(c.text, "t.qelb")) << c.name;
        EXPECT_EQ(fresh.LastError().line, c.line) << c.name << ": " << fresh.LastError().Describe();
        EXPECT_NE(fresh.LastError().reason.find(c.reason), std::string::npos)
            << c.name << ": " << fresh.LastError().Describe();
        // The name passed to LoadFromText is used only for messages here; no such file has to
        // exist.
        EXPECT_EQ(fresh.LastError().path, "t.qelb");
    }
}

TEST_F(StepReaderTest, ARefusedFileLeavesThePopulationAsItWas)
{
    ASSERT_TRUE(store.LoadFromText(ExchangeFile("#1=QEL_POINT(1,2);\n")));
    // Only the semicolon is missing, and the instance itself would be readable. Reading must
    // therefore finish before the old population is given up, and the count and the value of x
    // both show that it was kept.
    EXPECT_FALSE(store.LoadFromText(ExchangeFile("#1=QEL_POINT(1,2)\n")));
    EXPECT_EQ(store.GetInstanceCount(), 1u);
    int x = 0;
    EXPECT_TRUE(store.GetAttrBN(First("qel_point"), "x", x));
    EXPECT_EQ(x, 1);
}

TEST_F(StepReaderTest, LeavesOutInstancesThatDoNotFitAndSaysWhy)
{
    struct Case
    {
        const char *name;
        const char *data; // the instance of interest is #9
        const char *reason;
    };
    // All of these are correct syntax, so the load succeeds and only the instance is dropped.
    // Where two references dangle, the reason names the first in reading order: #78 stands inside
    // the first list, before #77. In the last case #3 has too few values and is left out, which
    // takes #9 with it.
    const Case cases[] = {
        {"unknown type", "#9=G_WIDGET(1,2);\n", "G_WIDGET"},
        {"abstract type", "#9=G_BLOCK(#1,#1,());\n", "абстрактный"},
        {"too few values", "#9=QEL_POINT(1);\n", "значений 1"},
        {"too many values", "#9=QEL_POINT(1,2,3);\n", "значений 3"},
        {"string for integer", "#9=QEL_POINT('1',2);\n", "INTEGER"},
        {"real for integer", "#9=QEL_POINT(1.5,2);\n", "INTEGER"},
        {"integer for boolean", "#9=G_NORMAL((),(),$,$,'','','',1,0,0,0,0,1,'',0,0,0,0,$,.F.,0);\n",
         "BOOLEAN"},
        {"unknown for boolean", "#9=G_NORMAL((),(),$,$,'','','',1,0,0,0,0,.U.,'',0,0,0,0,$,.F.,0);\n",
         "BOOLEAN"},
        {"dangling reference", "#9=G_SIMPLE(#1,#77,(),5);\n", "#77"},
        {"the first of two dangling references",
         "#9=G_NORMAL((#1,#78),(),#77,$,'','','',1,0,0,0,0,.F.,'',0,0,0,0,$,.F.,0);\n", "#78"},
        {"reference of the wrong type", "#9=G_SIMPLE(#1,#2,(),5);\n#2=QEL_FONT('',0,0,0,0,$);\n", "QEL_FONT"},
        {"wrong element", "#9=G_SIMPLE(#1,#1,('red'),5);\n", "INTEGER"},
        {"$ in a list", "#9=G_SIMPLE(#1,#1,(1,$),5);\n", "«$»"},
        {"* in a list", "#9=G_SIMPLE(#1,#1,(*),5);\n", "«*»"},
        {"list for a value", "#9=QEL_POINT((1),2);\n", "INTEGER"},
        {"typed value of no type", "#9=QEL_POINT(LENGTH(1),2);\n", "LENGTH"},
        {"complex instance", "#9=(QEL_POINT(1,2)QEL_FONT('',1,2,3,4,5));\n", "сложный"},
        {"refers to a left-out one", "#9=G_SIMPLE(#1,#3,(),5);\n#3=QEL_POINT(1);\n", "#3"},
    };
    for (const Case &c : cases) {
        CqelStepData fresh;
        LoadShipped(fresh);
        const std::string data = std::string("#1=QEL_POINT(0,0);\n") + c.data;
        ASSERT_TRUE(fresh.LoadFromText(ExchangeFile(data))) << c.name << ": " << fresh.LastError().Describe();
        ASSERT_GE(fresh.SkippedCount(), 1u) << c.name;
        const auto &skipped = fresh.SkippedInstances();
        // Searches by number because a case may skip more than one instance, as the last one does
        // with #9 and #3.
        const auto it = std::find_if(skipped.begin(), skipped.end(),
                                     [](const SkippedInstance &s) { return s.file_id == 9; });
        ASSERT_NE(it, skipped.end()) << c.name;
        EXPECT_EQ(it->line, 9) << c.name;
        EXPECT_NE(it->reason.find(c.reason), std::string::npos) << c.name << ": " << it->reason;
        // The rest of the file is there.
        CqelAggr points;
        fresh.GetEntityExtentBN("qel_point", points);
        EXPECT_GE(points.GetSize(), 1) << c.name;
    }
}

// The string in #4 does not fit an integer attribute. #7 refers to #4 and #6 refers to #7, so
// these three are left out. #6 also refers to itself, which must not keep the spreading from
// coming to an end. #2 refers to #3, which is good, so both stay, together with #1 and #5.
TEST_F(StepReaderTest, LeavingOutSpreadsToEveryReferrerButNoFurther)
{
    // #4 is bad; #3 and #2 reach it, #1 and #5 do not.
    ASSERT_TRUE(
        store.LoadFromText(ExchangeFile("#1=QEL_POINT(0,0);\n"
                                        "#2=G_GLOBAL_OPTIONS(1,1,1,1,1,'',0,'',(),(),(),(),(),(#3));\n"
                                        "#3=G_COMPLEX_TYPE(1,());\n"
                                        "#5=G_SIMPLE(#1,#1,(),5);\n"
                                        "#6=G_COMPOSIT(#1,#1,(),#6,(#6,#7));\n"
                                        "#7=G_COMPOSIT(#1,#4,(),$,$);\n"
                                        "#4=QEL_POINT('x',0);\n")));
    EXPECT_EQ(store.GetInstanceCount(), 4u); // #1, #2, #3, #5
    ASSERT_EQ(store.SkippedCount(), 3u);
    const auto &skipped = store.SkippedInstances();
    // The list follows the file and not the order in which the instances turned out bad: #4, the
    // cause of it all, stands last in the text and so comes last here.
    EXPECT_EQ(skipped[0].file_id, 6u);
    EXPECT_EQ(skipped[1].file_id, 7u);
    EXPECT_EQ(skipped[2].file_id, 4u);
    EXPECT_EQ(skipped[0].type_name, "G_COMPOSIT");
    CqelAggr blocks;
    store.GetEntityExtentBN("g_block", blocks);
    // Only #5 is left as a block, so skipped instances do not appear in extents either.
    EXPECT_EQ(blocks.GetSize(), 1);
}

TEST_F(StepReaderTest, TakesAnySpacingCommentsForwardReferencesAndSpecialValues)
{
    // Packs the freedoms of the format into one text: header on one line, names in lower case,
    // mixed line ends, comments between values, a tab, a line break inside a list and a number
    // with a plus sign. #2 uses #1 before it is defined.
    const std::string text = "ISO-10303-21;HEADER;FILE_SCHEMA(('express_data_shema'));ENDSEC;\r\n"
                             "DATA;#2 = g_simple ( #1 , /* size */ #1,\t(7,\n-8),\n+5 ) ;\n"
                             "#1=QEL_POINT(*,$);/* end */ENDSEC;\nEND-ISO-10303-21;";
    ASSERT_TRUE(store.LoadFromText(text)) << store.LastError().Describe();
    EXPECT_EQ(store.SkippedCount(), 0u);
    CqelInstance *simple = First("g_simple");
    ASSERT_NE(simple, nullptr);
    CqelInstance *point = nullptr;
    ASSERT_TRUE(store.GetAttrBN(simple, "point", point));
    EXPECT_EQ(point->GetTypeName(), "qel_point");
    EXPECT_EQ(point->GetFileId(), 1u);
    int x = 42;
    EXPECT_FALSE(store.GetAttrBN(point, "x", x)); // * and $ are no value
    EXPECT_EQ(x, 42);
    CqelAggr color;
    ASSERT_TRUE(store.GetAttrBN(simple, "color", color));
    ASSERT_EQ(color.GetSize(), 2);
    EXPECT_EQ(color[1].GetInteger(), -8);
    int type = 0;
    EXPECT_TRUE(store.GetAttrBN(simple, "type", type));
    EXPECT_EQ(type, 5);
    // File order is kept: #2 first.
    CqelAggr all;
    store.GetEntityExtentBN("qel_point", all);
    EXPECT_EQ(all.GetSize(), 1);
}

TEST_F(StepReaderTest, ReadsSeveralDataSectionsAndUserHeaderEntities)
{
    // The reference in the second section reaches an instance of the first, so numbers are shared
    // by the whole file. The user-defined header entity is passed over, and its #3, which no
    // instance has, does no harm.
    const std::string text =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a'),'2;1');\n!MY_NOTE((1,.T.,$,'x',#3));\n"
        "FILE_SCHEMA(('EXPRESS_DATA_SHEMA'));\nENDSEC;\n"
        "DATA(' one',('EXPRESS_DATA_SHEMA'));\n#1=QEL_POINT(1,2);\nENDSEC;\n"
        "DATA;\n#2=G_SIMPLE(#1,#1,(),3);\nENDSEC;\nEND-ISO-10303-21;\n";
    ASSERT_TRUE(store.LoadFromText(text)) << store.LastError().Describe();
    EXPECT_EQ(store.GetInstanceCount(), 2u);
}

TEST_F(StepReaderTest, DecodesEveryStringEscape)
{
    struct Case
    {
        const char *encoded;
        const char *decoded;
    };
    const Case cases[] = {
        {"plain text", "plain text"},
        {"it''s", "it's"},
        {"''''", "''"},
        {"back\\\\slash", "back\\slash"},
        {"\\X2\\041F04400438043204350442\\X0\\", "Привет"},
        {"\\X2\\041f\\X0\\", "П"},
        {"a\\X2\\\\X0\\b", "ab"},
        {"\\X2\\D83DDE00\\X0\\", "\U0001F600"},
        {"\\X4\\0001F600\\X0\\!", "\U0001F600!"},
        {"\\X4\\0000041F0001F600\\X0\\", "П\U0001F600"},
        {"\\X\\E9t\\X\\E9", "été"},
        {"\\S\\i", "é"},
        {"\\PE\\\\S\\O\\PA\\\\S\\?", "Я¿"},
        {"\\X2\\000A\\X0\\", "\n"},
        {"raw UTF-8: Ё", "raw UTF-8: Ё"},
    };
    for (const Case &c : cases) {
        CqelStepData fresh;
        LoadShipped(fresh);
        ASSERT_TRUE(
            fresh.LoadFromText(ExchangeFile("#1=QEL_FONT('" + std::string(c.encoded) + "',1,2,3,4,$);\n")))
            << c.encoded << ": " << fresh.LastError().Describe();
        CqelAggr fonts;
        fresh.GetEntityExtentBN("qel_font", fonts);
        std::string name;
        ASSERT_TRUE(fresh.GetAttrBN(fonts[0].GetInstance(), "name", name)) << c.encoded;
        EXPECT_EQ(name, c.decoded) << c.encoded;
    }
}

TEST_F(StepReaderTest, ResolvesSparseInstanceNumbers)
{
    ASSERT_TRUE(
        store.LoadFromText(ExchangeFile("#4294967295=QEL_POINT(1,2);\n#7=G_SIMPLE(#4294967295,#3,(),1);\n"
                                        "#3=QEL_POINT(3,4);\n")))
        << store.LastError().Describe();
    CqelInstance *point = nullptr;
    ASSERT_TRUE(store.GetAttrBN(First("g_simple"), "point", point));
    EXPECT_EQ(point->GetFileId(), 4294967295u);
    EXPECT_FALSE(store.LoadFromText(ExchangeFile("#4294967296=QEL_POINT(1,2);\n")));
    EXPECT_NE(store.LastError().reason.find("слишком велик"), std::string::npos);
}

TEST_F(StepReaderTest, ErrorsNameTheLineAndColumnOfTheirCause)
{
    struct Case
    {
        const char *name;
        std::string data;
        const char *described;
    };
    // Columns count bytes of the raw text from 1. A tab is one column, and Ё and ж take two each,
    // which puts the bad byte at 18. Escapes count as written and not as decoded. Strings,
    // comments and numbers that go wrong as a whole are reported where they start, such as column
    // 13 for the opening quote.
    const Case cases[] = {
        {"missing comma", "#1=QEL_POINT(1 2);\n",
         "t.qelb, строка 8, столбец 16: ожидалось «,» или «)», а найдено «2»"},
        {"second instance on a line", "#1=QEL_POINT(1,2);#2=QEL_POINT(1,,2);\n",
         "t.qelb, строка 8, столбец 34: ожидалось значение, а найдено «,»"},
        {"empty list element", "#1=QEL_POINT(0,0);\n#9=G_SIMPLE(#1,#1,(1,2,),5);\n",
         "t.qelb, строка 9, столбец 24: ожидалось значение, а найдено «)»"},
        {"after windows line ends", "#1=QEL_POINT(0,0);\r\n\t#2=QEL_POINT(0 0);\r\n",
         "t.qelb, строка 9, столбец 17: ожидалось «,» или «)», а найдено «0»"},
        {"after a comment of two lines", "/* one\n two */ #1=QEL_POINT(0,0)#2;\n",
         "t.qelb, строка 9, столбец 26: ожидалось «;», а найдено «#2»"},
        {"unterminated comment", "#1=QEL_POINT(0,0); /* no end\n",
         "t.qelb, строка 8, столбец 20: комментарий не закрыт"},
        {"bad escape after escapes", "#1=QEL_FONT('\\X2\\0410\\X0\\ab''\\q',1,2,3,4,5);\n",
         "t.qelb, строка 8, столбец 30: неверная escape-последовательность (обратная косая черта пишется как "
         "\\\\)"},
        {"bad utf-8 after utf-8", "#1=QEL_FONT('Ёж\xff',1,2,3,4,5);\n",
         "t.qelb, строка 8, столбец 18: неверная последовательность UTF-8 в строке"},
        {"string across a line end", "#1=QEL_FONT('a\nb',1,2,3,4,5);\n",
         "t.qelb, строка 8, столбец 13: строка не закрыта до конца строки файла"},
        {"real exponent", "#1=QEL_POINT(1.5E,2);\n",
         "t.qelb, строка 8, столбец 14: в показателе степени нет цифр"},
        {"keyword with a dash", "#1=QEL-POINT(1,2);\n",
         "t.qelb, строка 8, столбец 4: недопустимый символ «-» в имени"},
        {"instance twice", "#1=QEL_POINT(1,2);\n\n#1=QEL_POINT(3,4);\n",
         "t.qelb, строка 10, столбец 1: экземпляр #1 определён дважды"},
        {"left-out instance twice", "#1=QEL_POINT(1);\n#1=QEL_POINT(3,4);\n",
         "t.qelb, строка 8, столбец 1: экземпляр #1 определён дважды"},
    };
    for (const Case &c : cases) {
        CqelStepData fresh;
        LoadShipped(fresh);
        EXPECT_FALSE(fresh.LoadFromText(ExchangeFile(c.data), "t.qelb")) << c.name;
        EXPECT_EQ(fresh.LastError().Describe(), c.described) << c.name;
    }
    CqelStepData fresh;
    LoadShipped(fresh);
    // The text stops at column 15, so the missing value is reported at 16, one past the last
    // character, and the end of the file is named as what was found.
    EXPECT_FALSE(fresh.LoadFromText(header + std::string("#1=G_SIMPLE((1,"), "t.qelb"));
    EXPECT_EQ(fresh.LastError().Describe(),
              "t.qelb, строка 8, столбец 16: ожидалось значение, а найдено конец файла")
        << "the end of a file without a line end";
}

TEST_F(StepReaderTest, LeftOutInstancesKeepTheirLines)
{
    const std::string data = "#1=QEL_POINT(0,0);\r\n/* a comment\r\n of two lines */#2=QEL_POINT(1);\r\n"
                             "#3=QEL_POINT(2,2);#4=G_WIDGET(1);\r\n\r\n#5=G_SIMPLE(#1,#2,(),5);\n";
    ASSERT_TRUE(store.LoadFromText(ExchangeFile(data))) << store.LastError().Describe();
    std::string listed;
    for (const SkippedInstance &skipped : store.SkippedInstances())
        listed += std::to_string(skipped.line) + " #" + std::to_string(skipped.file_id) + " " +
                  skipped.type_name + "\n";
    EXPECT_EQ(listed, "10 #2 QEL_POINT\n11 #4 G_WIDGET\n13 #5 G_SIMPLE\n");
}

TEST_F(StepReaderTest, InstancesWithSpacesInsideReadAsTheirPlainForm)
{
    // A space inside an instance takes it off the reader's quick path.
    const std::string data =
        "#1=G_GLOBAL_OPTIONS(210,297,2,2,-21,'It''s \\\\ \\X2\\041F\\X0\\',0,'',(#2),('a',''),(1,1,3,1),"
        "(0,0,0,0),(0,0,0,0),());\n"
        "#2=QEL_FONT('Arial',-35,400,0,204,$);\n"
        "#3=G_SIMPLE(#4,#4,(0,16777215),7);\n"
        "#4=QEL_POINT(80,-80);\n"
        "#5=G_NORMAL((#4,#4),(0,0),#3,#3,'n','','',21,0,0,0,0,.T.,'',1,0,0,0,#4,.F.,3);\n"
        "#6=QEL_POINT(1,2,3);\n"
        "#7=QEL_POINT(+5,1.5);\n";
    std::string spaced;
    // Puts spaces around every comma. No string in the data contains one, and none may be added,
    // since the spaces would then become part of the value and the two texts would no longer mean
    // the same.
    for (const char c : data)
        spaced += c == ',' ? std::string(" , ") : std::string(1, c);
    CqelStepData quick;
    LoadShipped(quick);
    ASSERT_TRUE(quick.LoadFromText(ExchangeFile(data))) << quick.LastError().Describe();
    ASSERT_TRUE(store.LoadFromText(ExchangeFile(spaced))) << store.LastError().Describe();
    // Of the seven instances, #6 has a value too many and #7 a real where an integer belongs, so
    // five remain. Both ways of reading must reach the same verdict, not just the same values.
    EXPECT_EQ(quick.GetInstanceCount(), 5u);
    EXPECT_EQ(quick.SkippedCount(), 2u);
    EXPECT_EQ(store.SkippedCount(), 2u);
    const std::string written = quick.SaveToText("t.qelb");
    const std::string again = store.SaveToText("t.qelb");
    EXPECT_EQ(written.substr(written.find("DATA;")), again.substr(again.find("DATA;")));
}
