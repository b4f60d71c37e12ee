/*
 * Opens cut, damaged and odd exchange files through OnOpenDocument and checks what gets loaded,
 * what the user is told and what stays as it was. The texts are joined from fragments with fixed
 * object numbers, wrapped by Exchange and written to disk by the fixture. A file that cannot be
 * read is refused with one stop message and the open document is kept. A readable file opens
 * without its broken objects, or with odd values replaced, and the tests look for the object's
 * number or the field's name in the message.
 */
#include "store/DocumentFile.h"

#include "DocumentFileFixture.h"
#include "export/ExpressWriter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Takes the numbers #1 and #2. The fragments below go on from there without overlapping, so that
// they can be joined in one file.
constexpr const char *options =
    "#1=G_GLOBAL_OPTIONS(210,297,2,2,21,'Demo',0,'',(#2),(),(1,1,3,1),(0,0,0,0),(0,0,0,0),());\n"
    "#2=QEL_FONT('Arial',-35,400,0,204,33);\n";
constexpr const char *entity = "#3=G_ENTITY(#4,#5,(0,0),'Entity1','','','','',20,0,0,0);\n"
                               "#4=QEL_POINT(80,80);\n"
                               "#5=QEL_POINT(200,100);\n";
// Shares the point #5 with the entity fragment, so it can only be used together with it.
constexpr const char *simple = "#6=G_SIMPLE(#7,#5,(0,0),3);\n"
                               "#7=QEL_POINT(500,80);\n";
// An attribute line from the entity to the simple type, with the end box
// and the points given by the case.
std::string Normal(const std::string &end, const std::string &points)
{
    // Takes #8 to #11. The line starts at #3, so the entity must be in the file; the usual points
    // are "(#10,#11)".
    return "#8=G_NORMAL(" + points + ",(0,0),#3," + end +
           ",'attr','','',30,3,0,0,10,.F.,'',1,1,0,0,#9,.F.,0);\n"
           "#9=QEL_POINT(20,0);\n"
           "#10=QEL_POINT(280,90);\n"
           "#11=QEL_POINT(500,90);\n";
}

// The document the failing opens must leave alone.
class DocumentFileFaultTest : public DocumentFileFixture
{
protected:
    // Gives the document values that a load would replace: a successful open clears modified, and
    // the options fragment asks for 2 page rows, not 5. A load that stopped halfway would
    // therefore be noticed.
    DocumentFileFaultTest()
    {
        auto *kept = AddBox<CEntity>(100, 100, false);
        kept->name = "Kept";
        doc.path_name = "kept.qelb";
        doc.modified = true;
        view.page_rows = 5;
    }

    void ExpectUnchanged() const
    {
        // Ends only this function when the count is wrong, which keeps the next line from reading
        // a box that is not there.
        ASSERT_EQ(doc.boxes.GetSize(), 1);
        EXPECT_EQ(doc.boxes[0]->name, "Kept");
        EXPECT_EQ(doc.path_name, "kept.qelb");
        EXPECT_TRUE(doc.modified);
        EXPECT_EQ(view.page_rows, 5);
    }

    // Opens the text and expects one message that mentions every piece.
    void OpenWithMessage(const std::string &text, bool opens, const std::vector<std::string> &pieces)
    {
        // The messages are not cleared here, so a test that calls this in a loop must empty
        // ui.messages before each round.
        const std::string path = WriteFile("case.qelb", text);
        EXPECT_EQ(doc.OnOpenDocument(path), opens);
        ASSERT_EQ(ui.messages.size(), 1u);
        for (const std::string &piece : pieces)
            EXPECT_NE(ui.messages[0].text.find(piece), std::string::npos)
                << "'" << piece << "' not in: " << ui.messages[0].text;
    }
};

struct RefusedCase
{
    const char *name;
    std::string text;
    const char *reason_piece;
};

// Listings and failures show the case by its name.
void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.name;
}

// Adds the parameter to the existing fixture, so the refused files run against the same kept
// document.
class RefusedFileTest : public DocumentFileFaultTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedFileTest, SaysWhyAndKeepsTheDocument)
{
    OpenWithMessage(GetParam().text, false, {"case.qelb", GetParam().reason_piece});
    // The type also holds the choice of buttons, so the icon bits are masked out before the
    // comparison.
    EXPECT_EQ(ui.messages[0].type & MB_ICON_MASK, MB_ICONSTOP);
    ExpectUnchanged();
}

// "truncated" is cut at a fixed length, so where it ends depends on the header that Exchange
// writes. "cut_in_the_data" is spelled out in full, so its end is sure to fall inside the first
// object. "another_schema" is whole and differs in the schema name. The last argument turns a
// case's name into the test's name, for which letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(RefusedCase{"not_an_exchange_file", "Hello, world\n", ""},
                      RefusedCase{"truncated", Exchange(options).substr(0, 260), "строка"},
                      RefusedCase{"cut_in_the_data",
                                  "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('EXPRESS_DATA_SHEMA'));\n"
                                  "ENDSEC;\nDATA;\n#1=G_GLOBAL_OPTIONS(210,2",
                                  "строка"},
                      RefusedCase{"another_schema", Exchange(entity, "CONFIG_CONTROL_DESIGN"), ""},
                      RefusedCase{"empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocumentFileFaultTest, MissingFileKeepsTheDocument)
{
    EXPECT_FALSE(doc.OnOpenDocument(PathOf("absent.qelb")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("absent.qelb"), std::string::npos);
    ExpectUnchanged();
}

TEST_F(DocumentFileFaultTest, LineToAMissingBoxIsLeftOutAndReported)
{
    // No fragment defines #99.
    OpenWithMessage(Exchange(std::string(options) + entity + simple + Normal("#99", "(#10,#11)")), true,
                    {"G_NORMAL", "#8"});
    EXPECT_EQ(doc.boxes.GetSize(), 2);
    EXPECT_EQ(doc.lines.GetSize(), 0);
    // The start box was found, so it must not hold on to a line that was then dropped.
    EXPECT_TRUE(doc.boxes[0]->attached_lines.IsEmpty());
}

TEST_F(DocumentFileFaultTest, LineToABoxOfTheWrongTypeIsLeftOut)
{
    // A font before the first box, a point between the boxes, a point after the last.
    for (const char *end : {"#2", "#4", "#9"}) {
        SCOPED_TRACE(end);
        // OpenWithMessage expects exactly one message, and those of the previous round are still
        // in the list.
        ui.messages.clear();
        OpenWithMessage(Exchange(std::string(options) + entity + simple + Normal(end, "(#10,#11)")), true,
                        {"#8"});
        EXPECT_EQ(doc.boxes.GetSize(), 2);
        EXPECT_EQ(doc.lines.GetSize(), 0);
    }
}

TEST_F(DocumentFileFaultTest, WrongValueKindLeavesTheObjectOutAndSaysWhich)
{
    // The name is the number 42 where a string belongs. The entity is lost, and with it the line
    // that starts at it, while the simple type is kept.
    const std::string bad_entity = "#3=G_ENTITY(#4,#5,(0,0),42,'','','','',20,0,0,0);\n"
                                   "#4=QEL_POINT(80,80);\n"
                                   "#5=QEL_POINT(200,100);\n";
    OpenWithMessage(Exchange(std::string(options) + bad_entity + simple + Normal("#6", "(#10,#11)")), true,
                    {"#3"});
    ASSERT_EQ(doc.boxes.GetSize(), 1);
    EXPECT_EQ(doc.boxes[0]->kind, 's');
    EXPECT_EQ(doc.lines.GetSize(), 0); // its start box is gone
}

TEST_F(DocumentFileFaultTest, LineWithOnePointIsLeftOut)
{
    // The single point exists, so it is the number of points that rules the line out. The message
    // also gives the count of objects left out.
    OpenWithMessage(Exchange(std::string(options) + entity + simple + Normal("#6", "(#10)")), true,
                    {"#8", "точ", "Пропущено объектов: 1"});
    EXPECT_EQ(doc.lines.GetSize(), 0);
    EXPECT_TRUE(doc.boxes[1]->attached_lines.IsEmpty());
}

TEST_F(DocumentFileFaultTest, BranchStartingOutsideItsTrunkIsLeftOut)
{
    // The last two values of a branch are its trunk and the place on it. #12 has two points, so
    // place 5 does not exist.
    const std::string tree = "#12=G_INHERIT((#10,#11),(0,0),#3,#6,1,$,$);\n"
                             "#13=G_INHERIT((#10,#11),(0,0),#3,#6,1,#12,5);\n";
    OpenWithMessage(Exchange(std::string(options) + entity + simple + Normal("#6", "(#10,#11)") + tree), true,
                    {"#13", "Пропущено объектов: 1"});
    // The attribute line #8 and the trunk #12 remain, in the order of the file.
    ASSERT_EQ(doc.lines.GetSize(), 2);
    EXPECT_TRUE(static_cast<const CInherit *>(doc.lines[1])->branches.IsEmpty());
}

TEST_F(DocumentFileFaultTest, SubtypeCountingFewerSupertypesThanItHasIsRaisedAndReported)
{
    // Sub says it has one supertype position; two lines end at it.
    const std::string sub = "#12=G_ENTITY(#4,#5,(0,0),'Sub','','','','',22,0,1,0);\n"
                            "#13=G_INHERIT((#16,#17),(0,0),#3,#12,0,$,$);\n"
                            "#14=G_ENTITY(#4,#5,(0,0),'Other','','','','',23,0,0,0);\n"
                            "#15=G_INHERIT((#16,#17),(0,0),#14,#12,0,$,$);\n"
                            "#16=QEL_POINT(100,180);\n"
                            "#17=QEL_POINT(100,600);\n";
    // #13 and #15 both end at #12, whose count of supertypes is stored as 1. It is raised to 2 and
    // nothing is left out.
    OpenWithMessage(Exchange(std::string(options) + entity + sub), true,
                    {"#12", "inherit_max", "исправлениями"});
    const auto *subtype = static_cast<const CEntity *>(doc.boxes[1]);
    EXPECT_EQ(subtype->inherit_max, 2);
    // Both supertypes must also reach the written EXPRESS text, not just the count.
    EXPECT_NE(ExpressWriter::EntityBlock(*subtype).find("SUBTYPE OF (Entity1 , Other );"), std::string::npos)
        << ExpressWriter::EntityBlock(*subtype);
}

TEST_F(DocumentFileFaultTest, TrunkStoredWithoutItsTreeFlagStillKeepsItsBranchesInPlace)
{
    // The trunk says normal 0 although a branch hangs off it: node edits on
    // the trunk must still move the branch's start with its point.
    const std::string tree = "#12=G_INHERIT((#10,#11),(0,0),#3,#6,0,$,$);\n"
                             "#13=G_INHERIT((#10,#11),(0,0),#3,#6,1,#12,1);\n";
    // Opened directly and not through OpenWithMessage, because this test expects nothing about
    // messages.
    const std::string path = WriteFile(
        "case.qelb", Exchange(std::string(options) + entity + simple + Normal("#6", "(#10,#11)") + tree));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.lines.GetSize(), 3);
    auto *trunk = static_cast<CInherit *>(doc.lines[1]);
    ASSERT_EQ(trunk->branches.GetSize(), 1);
    // The file stores 0 for #12, so loading must have set the flag on account of the branch #13.
    EXPECT_TRUE(trunk->normal);
}

TEST_F(DocumentFileFaultTest, BranchOfABranchIsLeftOut)
{
    const std::string tree = "#12=G_INHERIT((#10,#11),(0,0),#3,#6,1,$,$);\n"
                             "#13=G_INHERIT((#10,#11),(0,0),#3,#6,1,#12,1);\n"
                             "#14=G_INHERIT((#10,#11),(0,0),#3,#6,1,#13,1);\n";
    // #14 hangs off #13, which is itself a branch. Its place 1 is the same one #13 uses on #12, so
    // only the nesting can rule it out; #8, #12 and #13 stay.
    OpenWithMessage(Exchange(std::string(options) + entity + simple + Normal("#6", "(#10,#11)") + tree), true,
                    {"#14", "Пропущено объектов: 1"});
    ASSERT_EQ(doc.lines.GetSize(), 3);
}

TEST_F(DocumentFileFaultTest, OutOfRangeCodesTakeTheDefaultAndAreReported)
{
    const std::string odd_simple = "#6=G_SIMPLE(#7,#5,(0,0),12);\n"
                                   "#7=QEL_POINT(500,80);\n";
    // The code after 30 is 9 here instead of 3. Unlike a broken reference, a code out of range
    // does not cost the object: it takes the default and is mentioned.
    const std::string odd_line =
        "#8=G_NORMAL((#10,#11),(0,0),#3,#6,'attr','','',30,9,0,0,10,.F.,'',1,1,0,0,#9,.F.,0);\n"
        "#9=QEL_POINT(20,0);\n"
        "#10=QEL_POINT(280,90);\n"
        "#11=QEL_POINT(500,90);\n";
    OpenWithMessage(Exchange(std::string(options) + entity + odd_simple + odd_line), true,
                    {"#6", "12", "#8", "исправлениями"});
    ASSERT_EQ(doc.boxes.GetSize(), 2);
    const auto *simple_box = static_cast<const CSimple *>(doc.boxes[1]);
    EXPECT_EQ(simple_box->type, SIMPLE_BINARY);
    EXPECT_EQ(simple_box->name, "BINARY");
    ASSERT_EQ(doc.lines.GetSize(), 1);
    EXPECT_EQ(static_cast<const CNormal *>(doc.lines[0])->aggr_type, 3);
}

TEST_F(DocumentFileFaultTest, PageGridOutOfRangeKeepsTheView)
{
    const std::string odd_options =
        "#1=G_GLOBAL_OPTIONS(0,297,-3,4,21,'Demo',0,'',(),(),(1,1,3,1),(0,0,0,0),(0,0,0,0),());\n";
    OpenWithMessage(Exchange(odd_options), true, {"page_high", "page_rows"});
    // The height of 0 and the row count of -3 are refused, so the view keeps its 210 and the 5 set
    // by the fixture. The column count of 4 is valid and is taken from the same file.
    EXPECT_EQ(view.page_high, 210);
    EXPECT_EQ(view.page_rows, 5);
    EXPECT_EQ(view.page_cols, 4);
}

TEST_F(DocumentFileFaultTest, LineWidthsAreTakenWholeAndAShortListIsCompletedAndReported)
{
    struct Case
    {
        const char *widths;
        std::vector<int> expected;
        bool reported;
    };
    // Missing widths are filled in from the end of 1, 1, 3, 1: "(7)" becomes 7, 1, 3, 1. A list
    // longer than four is kept whole and is no reason for a message. "$" is an unset value in an
    // exchange file.
    const Case cases[] = {
        {"$", {1, 1, 3, 1}, true},          {"()", {1, 1, 3, 1}, true},
        {"(7)", {7, 1, 3, 1}, true},        {"(7,8,9)", {7, 8, 9, 1}, true},
        {"(7,8,9,6)", {7, 8, 9, 6}, false}, {"(7,8,9,6,5)", {7, 8, 9, 6, 5}, false},
    };
    for (const Case &c : cases) {
        ui.messages.clear();
        const std::string path =
            WriteFile("w.qelb", Exchange("#1=G_GLOBAL_OPTIONS(210,297,2,2,21,'',0,'',(),()," +
                                         std::string(c.widths) + ",(),(),());\n"));
        ASSERT_TRUE(doc.OnOpenDocument(path)) << c.widths;
        EXPECT_EQ(doc.obj_width, c.expected) << c.widths;
        ASSERT_EQ(ui.messages.size(), c.reported ? 1u : 0u) << c.widths;
        if (c.reported) {
            EXPECT_NE(ui.messages[0].text.find("obj_width"), std::string::npos) << ui.messages[0].text;
        }

        // The next save writes every width back.
        ASSERT_TRUE(doc.OnSaveDocument(path)) << c.widths;
        // A second document with a view of its own, so the widths can only have come from the
        // saved file.
        CVorlinDoc reopened;
        CVorlinView reopened_view(&reopened);
        reopened.view = &reopened_view;
        ASSERT_TRUE(reopened.OnOpenDocument(path)) << c.widths;
        EXPECT_EQ(reopened.obj_width, c.expected) << c.widths;
    }
}

TEST_F(DocumentFileFaultTest, FileWithoutGlobalOptionsIsReported)
{
    // Without the options the file still opens and the entity is loaded; the schema name stays
    // empty.
    OpenWithMessage(Exchange(std::string(entity)), true, {"G_GLOBAL_OPTIONS", "исправлениями"});
    ASSERT_EQ(doc.boxes.GetSize(), 1);
    EXPECT_TRUE(doc.shema_name.empty());
}

// The command line names what was left out itself, one line each, and
// shows no message.
TEST_F(DocumentFileFaultTest, WhatWasLeftOutCanBeTakenInsteadOfShown)
{
    // Two different faults: a line to a box that does not exist and an object of an unknown type.
    const std::string damaged =
        WriteFile("damaged.qelb", Exchange(std::string(options) + entity + simple +
                                           Normal("#99", "(#10,#11)") + "#12=G_NOTHING(1);\n"));
    std::vector<std::string> left_out;
    ASSERT_TRUE(doc.OnOpenDocument(damaged, {}, &left_out));
    EXPECT_TRUE(ui.messages.empty());
    // One entry for each object left out, in the order of the file.
    ASSERT_EQ(left_out.size(), 2u);
    EXPECT_NE(left_out[0].find("#8 G_NORMAL"), std::string::npos) << left_out[0];
    EXPECT_NE(left_out[1].find("#12 G_NOTHING"), std::string::npos) << left_out[1];
    EXPECT_EQ(doc.boxes.GetSize(), 2);

    const std::string whole = WriteFile("whole.qelb", Exchange(std::string(options) + entity));
    // The same list is passed again while it still holds two entries, so opening has to empty it
    // first.
    ASSERT_TRUE(doc.OnOpenDocument(whole, {}, &left_out));
    EXPECT_TRUE(left_out.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocumentFileFaultTest, FileWithoutEntitiesOrAttributesGivesMaxEidTwo)
{
    const std::string path = WriteFile("empty.qelb", Exchange(options));
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(doc.boxes.IsEmpty());
    EXPECT_EQ(doc.max_eid, 2);
    // A successful open takes over the new path and clears modified, both of which the fixture had
    // set to something else.
    EXPECT_EQ(doc.path_name, path);
    EXPECT_FALSE(doc.modified);
}

} // namespace
