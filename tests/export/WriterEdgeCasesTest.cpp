/*
 * Pins what the writers and their helpers return at the edges: broken or looping links, gaps in
 * positions, extreme counters, name order and escaping. DiagramBuilder makes each small diagram,
 * and a test then changes fields such as my_pos, inherit_max or refs_from by hand to reach states
 * the builder does not produce. The functions called return strings, ids or boxes, so no file is
 * written and no dialog is scripted. Exact blocks are compared where spacing matters; elsewhere a
 * fragment is searched for.
 */
#include "DiagramBuilder.h"

#include "export/DictWriter.h"
#include "export/ExpressWriter.h"
#include "export/HtmlWriter.h"
#include "export/NameOrder.h"
#include "export/SchemaGraph.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(WriterEdgeCases, PartnerWithoutLineStandsForNone)
{
    DiagramBuilder b;
    CEntity &order = b.Entity("Order", 20);
    CComposit &target = b.PageReference(1);
    CComposit &arriving = b.PageReference(0);
    // The walk goes from the arriving box to its partner and ends there, because no line leaves
    // the partner.
    arriving.ref_to = &target;
    b.Attribute(order, "lost", arriving, 21);
    EXPECT_EQ(SchemaGraph::FollowedName(arriving), "NONE");
    EXPECT_EQ(ExpressWriter::EntityBlock(order), "ENTITY\tOrder;\r\n\tlost: NONE;\r\nEND_ENTITY;\r\n\r\n");
    // The same dead end gives an empty word here, where the EXPRESS text says NONE.
    EXPECT_EQ(DictWriter::TargetWord(&arriving), "");
}

// A ONEOF branch that goes on through a page-reference pair names the
// subtype the pair leads to, as the trunk does; the subtype names its
// supertype back through the pair.
TEST(WriterEdgeCases, OneofBranchThroughAPageReferenceNamesItsSubtype)
{
    DiagramBuilder b;
    CEntity &shape = b.Entity("Shape", 20);
    CEntity &circle = b.Entity("Circle", 21);
    CEntity &square = b.Entity("Square", 22);
    // The members of Pair are references, so both names stand for the boxes in the document even
    // though the binding is const.
    const auto [arriving, target] = b.PagePair();
    b.Inherit(target, square);
    CInherit &trunk = b.Inherit(shape, circle);
    // Downwards the path is Shape, branch, arriving, target, Square. Upwards, Square goes from
    // target through refs_from to arriving, and the branch attached there starts at Shape.
    b.Branch(trunk, arriving);
    const std::string supertype = ExpressWriter::EntityBlock(shape);
    EXPECT_NE(supertype.find("SUPERTYPE OF ( ONEOF( Circle ,Square ) );"), std::string::npos) << supertype;
    const std::string subtype = ExpressWriter::EntityBlock(square);
    EXPECT_NE(subtype.find("SUBTYPE OF (Shape"), std::string::npos) << subtype;
    EXPECT_NE(HtmlWriter::EntityBlock(shape).find("Square"), std::string::npos);
}

TEST(WriterEdgeCases, TargetWordFollowsTypesAndPageReferences)
{
    DiagramBuilder b;
    CEntity &part = b.Entity("Part", 9);
    CEntity &outer = b.DefinedType("Outer");
    CEntity &inner = b.DefinedType("Inner");
    CEntity &loose = b.DefinedType("Loose");
    // Outer leads through the pair to Inner, and Inner to Part, so two defined types and one jump
    // end at "instance 9".
    b.Attribute(outer, "", b.Jump(inner));
    b.Attribute(inner, "", part);
    // Boxes created inside the table stay in the document's list, so their addresses hold for the
    // loop below.
    struct Case
    {
        const char *name;
        const CBaseRect *box;
        std::string word;
    } cases[] = {
        {"entity", &part, "instance 9"},
        {"type over a page reference over a type", &outer, "instance 9"},
        {"type without line", &loose, ""},
        {"simple type", &b.Simple(SIMPLE_INTEGRATEDBIN), "integratedbin"},
        {"select", &b.Select("S"), "select"},
        {"enumeration", &b.Enumeration("E", {}), "enumeration"},
        {"note", &b.Note(), ""},
        {"no box", nullptr, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DictWriter::TargetWord(c.box), c.word) << c.name;
}

TEST(WriterEdgeCases, CyclesEndTheSearches)
{
    DiagramBuilder b;
    CEntity &first = b.DefinedType("First");
    CEntity &second = b.DefinedType("Second");
    b.Attribute(first, "", second);
    b.Attribute(second, "", first);
    // First leads to Second and back to First; the search must notice the repeat and give up with
    // an empty word.
    EXPECT_EQ(DictWriter::TargetWord(&first), "");

    CEntity &a = b.Entity("A", 1);
    CEntity &c = b.Entity("C", 2);
    // Each entity becomes the supertype of the other.
    b.Inherit(a, c);
    b.Inherit(c, a);
    CSimple &text = b.Simple(SIMPLE_STRING);
    b.Attribute(a, "label", text, 3);
    b.Attribute(c, "label", text, 4);
    b.Attribute(a, "other", text, 5);
    // From A the search goes up to C, whose "label" has id 4.
    EXPECT_EQ(DictWriter::RedeclaredId(a, "label"), 4);
    // C has no "other", and the way up from C returns to A. A's own attribute 5 must not count as
    // something it redeclares, so the result is 0.
    EXPECT_EQ(DictWriter::RedeclaredId(a, "other"), 0);
}

TEST(WriterEdgeCases, RedeclarationSearchesDepthFirst)
{
    DiagramBuilder b;
    CEntity &child = b.Entity("Child", 1);
    CEntity &left = b.Entity("Left", 2);
    CEntity &left_top = b.Entity("LeftTop", 3);
    CEntity &right = b.Entity("Right", 4);
    CSimple &text = b.Simple(SIMPLE_STRING);
    // Left is joined before Right and so gets the lower position at Child.
    b.Inherit(left, child);
    b.Inherit(right, child);
    b.Inherit(left_top, left);
    b.Attribute(right, "name", text, 10);
    b.Attribute(left_top, "name", text, 11);
    b.Attribute(child, "Name", text, 12);
    // The whole left branch is searched before the second supertype.
    EXPECT_EQ(DictWriter::RedeclaredId(child, "name"), 11);
    // Names are compared with case: neither "name" above nor the child's own "Name" answers to
    // "NAME".
    EXPECT_EQ(DictWriter::RedeclaredId(child, "NAME"), 0);
}

// An inheritance continued on another page: Base -> arriving reference,
// its partner -> Sub. The subtype names the supertype, not the reference.
TEST(WriterEdgeCases, SupertypeIsFollowedBackOverAPageReference)
{
    DiagramBuilder b;
    CEntity &base = b.Entity("Base", 1);
    CEntity &sub = b.Entity("Sub", 2);
    const auto [arriving, target] = b.PagePair();
    b.Inherit(base, arriving);
    b.Inherit(target, sub);
    CSimple &text = b.Simple(SIMPLE_STRING);
    b.Attribute(base, "label", text, 3);
    b.Attribute(sub, "label", text, 4);
    EXPECT_EQ(ExpressWriter::EntityBlock(sub),
              "ENTITY\tSub\r\nSUBTYPE OF (Base );\r\n\tlabel: STRING;\r\nEND_ENTITY;\r\n\r\n");
    EXPECT_NE(HtmlWriter::EntityBlock(sub).find("<B>SUBTYPE OF (<a href=\"#Base\" >Base</a> );</B>"),
              std::string::npos);
    const std::string dict = DictWriter::Write(b.doc);
    // Sub, with id 2, lists supertype 1, which is Base and not the reference box.
    EXPECT_NE(dict.find("E 2 Sub N 1\r\n"), std::string::npos) << dict;
    // Attribute 4 of entity 2 carries 3, the id of Base's "label", so redeclaration is also found
    // across the page.
    EXPECT_NE(dict.find("A 4 e 2 F  3 label string\r\n"), std::string::npos) << dict;

    // An arriving reference without a line, listed first, is passed over.
    CComposit &lonely = b.PageReference(0);
    lonely.ref_to = &target;
    target.refs_from.RemoveAll();
    target.refs_from.Add(&lonely);
    target.refs_from.Add(&arriving);
    // Element 0 is the line from target to Sub, attached before the attribute's line.
    EXPECT_EQ(SchemaGraph::FollowedStart(*sub.attached_lines[0]), &base);
    EXPECT_EQ(ExpressWriter::EntityBlock(sub),
              "ENTITY\tSub\r\nSUBTYPE OF (Base );\r\n\tlabel: STRING;\r\nEND_ENTITY;\r\n\r\n");

    // A target without arriving reference has nothing to follow.
    target.refs_from.RemoveAll();
    // With no way back, the result is the line's plain start, the reference box itself.
    EXPECT_EQ(SchemaGraph::FollowedStart(*sub.attached_lines[0]), &target);
}

// Positions with gaps, as a deletion or a file may leave them: the commas go
// between the supertypes written, none before the first.
TEST(WriterEdgeCases, SupertypeListSeparatesOnlyTheEntriesWritten)
{
    struct Case
    {
        const char *name;
        std::vector<int> positions; // of the lines from A, B, C; -1: no line
        const char *express;
        const char *html;
    };
    const Case cases[] = {
        {"only the second position", {-1, 1, -1}, "(B )", "(<a href=\"#B\" >B</a> )"},
        {"the first one missing", {-1, 1, 2}, "(B , C )", "(<a href=\"#B\" >B</a> , <a href=\"#C\" >C</a> )"},
        {"a gap in the middle", {0, -1, 2}, "(A , C )", "(<a href=\"#A\" >A</a> , <a href=\"#C\" >C</a> )"},
        {"no gap",
         {0, 1, 2},
         "(A , B , C )",
         "(<a href=\"#A\" >A</a> , <a href=\"#B\" >B</a> , <a href=\"#C\" >C</a> )"},
    };
    for (const Case &c : cases) {
        DiagramBuilder b;
        CEntity &sub = b.Entity("Sub", 1);
        const char *names[] = {"A", "B", "C"};
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            CEntity &supertype = b.Entity(names[i], static_cast<int>(i) + 2);
            // With -1 the entity exists but has no line. Otherwise the given position replaces the
            // one the builder counted, which would have no gaps.
            if (c.positions[i] >= 0)
                b.Inherit(supertype, sub).my_pos = c.positions[i];
        }
        // Keeps the counter above the highest position used. With only B joined the builder would
        // leave it at 1, which is not above B's position 1.
        sub.inherit_max = 3;
        EXPECT_EQ(ExpressWriter::EntityBlock(sub),
                  std::string("ENTITY\tSub\r\nSUBTYPE OF ") + c.express + ";\r\nEND_ENTITY;\r\n\r\n")
            << c.name;
        const std::string html = HtmlWriter::EntityBlock(sub);
        EXPECT_NE(html.find(std::string("<B>SUBTYPE OF ") + c.html + ";</B>"), std::string::npos)
            << c.name << '\n'
            << html;
    }
}

TEST(WriterEdgeCases, DamagedCountersCostNothing)
{
    DiagramBuilder b;
    CEntity &entity = b.Entity("Big", 20);
    b.Attribute(entity, "only", b.Simple(SIMPLE_REAL), 21).my_pos = 5;
    // A loop over every position below these counters would run about two billion times. The
    // attribute at position 5 must still be written, though positions 0 to 4 are empty.
    entity.normal_max = INT_MAX;
    entity.inherit_max = INT_MAX;
    EXPECT_EQ(ExpressWriter::EntityBlock(entity),
              "ENTITY\tBig;\r\nSUBTYPE OF ( );\r\n\tonly: REAL;\r\nEND_ENTITY;\r\n\r\n");
}

TEST(WriterEdgeCases, NameOrderIgnoresCase)
{
    // Names equal but for case are not less than each other, as a strict order requires. Ё sorts
    // between Е and Ж, although its code point lies before А, and Latin comes before Cyrillic. The
    // underscore lies between 'Z' and 'a' in ASCII, so the last row holds when letters are folded
    // to lower case, not to upper.
    struct Case
    {
        const char *a;
        const char *b;
        bool less;
    } cases[] = {
        {"alpha", "Beta", true},    {"Beta", "alpha", false}, {"Alpha", "alpha", false}, {"ab", "ABC", true},
        {"Яблоко", "арбуз", false}, {"арбуз", "Ёж", true},    {"Еда", "ёж", true},       {"Ёж", "Жук", true},
        {"Zebra", "арбуз", true},   {"_x", "a", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NameOrder::Less(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(WriterEdgeCases, PagePathsFollowTheChosenFile)
{
    EXPECT_EQ(HtmlWriter::PageBase("/data/docs/model.html"), "model");
    EXPECT_EQ(HtmlWriter::ListPagePath("/data/docs/model.html"), "/data/docs/model_list.html");
    EXPECT_EQ(HtmlWriter::DataPagePath("/data/docs/model.html"), "/data/docs/model_data.html");
    // Only the last extension is dropped, and a name without a folder gets none added.
    EXPECT_EQ(HtmlWriter::DataPagePath("model.v2.html"), "model.v2_data.html");
}

TEST(WriterEdgeCases, EscapeLeavesOtherTextAlone)
{
    // The ampersands of the new entities are not escaped again, and single quotes and Cyrillic
    // pass through.
    EXPECT_EQ(HtmlWriter::Escape("a<b>&\"c\" 'д'"), "a&lt;b&gt;&amp;&quot;c&quot; 'д'");
    // RGB keeps red in the lowest byte, so printing the number as it stands would give 0FAB12. The
    // parts are written red first, each with two digits, which keeps the zero of 0F.
    EXPECT_EQ(HtmlWriter::Color(RGB(0x12, 0xAB, 0x0F)), "12AB0F");
}

} // namespace
